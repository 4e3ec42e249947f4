// The spacing of the dots of a dotted line.
#include "dot_spacing.h"

#include <cmath>

#include "text_helpers.h"

namespace runvane {

std::optional<double> DotSpacing(double x1, double y1, double x2, double y2, std::string_view dots,
                                 bool taxiDotsGiven, bool nightDotsGiven) {
  // Either keyword makes the text count, even the other feature's.
  const double dotCount =
      (taxiDotsGiven || nightDotsGiven) ? static_cast<double>(scenery::TextToInt(dots)) : 5.0;
  // In floating point, so that the largest count cannot overflow.
  const double divisor = dotCount + 1.0;
  if (divisor == 0.0) return std::nullopt;
  x1 = std::trunc(x1);
  y1 = std::trunc(y1);
  x2 = std::trunc(x2);
  y2 = std::trunc(y2);
  double length = 0.0;
  if (y1 == y2) {
    length = std::fabs(x1 - x2);
  } else if (x1 == x2) {
    length = std::fabs(y1 - y2);
  } else {
    length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  }
  return length / divisor;
}

}  // namespace runvane
