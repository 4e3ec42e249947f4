// Number texts of the feature emitters: coordinates in fixed columns, the
// running counts of polygons, vertices and strokes, and the dot step.
#pragma once

#include <cstdint>

#include "short_text.h"

namespace runvane {

// The whole numbers a coordinate column of `width` characters holds, within
// the 32-bit range: a longer text would lose its last digits, so the
// drawing's reader refuses such a coordinate before the block uses it.
struct CoordinateRange {
  std::int32_t lowest;
  std::int32_t highest;
};
constexpr CoordinateRange ColumnRange(int width) {
  std::int64_t power = 1;
  for (int i = 1; i < width; ++i) power *= 10;
  std::int64_t lowest = -(power - 1);
  std::int64_t highest = power * 10 - 1;
  return {lowest < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(lowest),
          highest > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(highest)};
}

// A drawing coordinate as a whole number right-aligned in `width`; a longer
// text keeps its first `width` characters.
scenery::ShortText CoordinateText(double value, int width);
// The coordinate columns of the statements, {x:9} to {x:16}.
inline scenery::ShortText Coord9(double value) {
  return CoordinateText(value, 9);
}
inline scenery::ShortText Coord10(double value) {
  return CoordinateText(value, 10);
}
inline scenery::ShortText Coord15(double value) {
  return CoordinateText(value, 15);
}
inline scenery::ShortText Coord16(double value) {
  return CoordinateText(value, 16);
}

// Counts keep counting past 16 bits, so that labels never repeat.
scenery::ShortText CountText(std::uint64_t count);
// Right-aligned in `width`; a longer count is written in full rather than cut.
scenery::ShortText CountColumn(std::uint64_t count, int width);

// Nearest whole number with halves rounded up, no decimal point, right-aligned
// in `width`; a longer number is written in full.
scenery::ShortText FixedPointText(double value, int width);

}  // namespace runvane
