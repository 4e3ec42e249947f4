// Number texts of the feature emitters.
#include "emitter_text.h"

#include <cmath>

namespace runvane {

scenery::ShortText CoordinateText(double value, int width) {
  return scenery::NumberColumnText(CoordinateColumn(value, width));
}

scenery::ShortText CountText(std::uint64_t count) {
  return scenery::NumberColumnText(scenery::Count(count));
}

scenery::ShortText CountColumn(std::uint64_t count, int width) {
  return scenery::NumberColumnText(scenery::Count(count, width));
}

scenery::NumberColumn FixedPointColumn(double value, int width) {
  // Beyond this every double is a whole number already, and the cast stays defined.
  constexpr double kLimit = 9.0e18;
  double whole = std::floor(value);
  if (value - whole >= 0.5) whole += 1.0;
  if (!(whole >= -kLimit)) whole = -kLimit;  // NaN lands here too
  if (whole > kLimit) whole = kLimit;
  return scenery::AtLeast(static_cast<std::int64_t>(whole), width);
}

scenery::ShortText FixedPointText(double value, int width) {
  return scenery::NumberColumnText(FixedPointColumn(value, width));
}

}  // namespace runvane
