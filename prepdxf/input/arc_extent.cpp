#include "input/arc_extent.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/dxf_words.h"

namespace prepdxf {

namespace {

double Magnitude(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  double number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  (void)end;
  if (error != std::errc() || !std::isfinite(number)) return 0;
  return std::fabs(number);
}

}  // namespace

void ArcExtent::Take(std::string_view entity, int code, std::string_view value) {
  if (code >= 10 && code <= 38) {
    // Points, and the major axis of an ellipse (relative to its centre).
    largestCoordinate_ = std::max(largestCoordinate_, Magnitude(value));
    if (IsDxfWord(entity, "ELLIPSE") && (code == 11 || code == 21 || code == 31)) {
      largestRadius_ = std::max(largestRadius_, Magnitude(value) * std::numbers::sqrt2);
    }
  } else if (code == 40 && (IsDxfWord(entity, "ARC") || IsDxfWord(entity, "CIRCLE"))) {
    largestRadius_ = std::max(largestRadius_, Magnitude(value));
  } else if (code == 42 && (IsDxfWord(entity, "LWPOLYLINE") || IsDxfWord(entity, "VERTEX"))) {
    largestBulge_ = std::max(largestBulge_, Magnitude(value));
  } else if ((code == 41 || code == 42 || code == 43) && IsDxfWord(entity, "INSERT")) {
    largestScale_ = std::max(largestScale_, Magnitude(value));
  }
}

double ArcExtent::LongestArc(int levels) const {
  double longest = 2 * std::numbers::pi * largestRadius_;
  if (largestBulge_ > 0) {
    // A bulge arc over a chord c turns by t = 4 atan(b) and is c t / (2 sin(t/2))
    // long; no chord is longer than the diagonal of the coordinates seen.
    double turn = 4 * std::atan(largestBulge_);
    double half = std::sin(turn / 2);
    double chord = 2 * std::numbers::sqrt2 * largestCoordinate_;
    longest = std::max(longest, half > 1e-300 ? chord * turn / (2 * half) : HUGE_VAL);
  }
  return longest * std::pow(largestScale_, std::max(levels, 0));
}

}  // namespace prepdxf
