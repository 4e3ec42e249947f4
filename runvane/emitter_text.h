// Number texts of the feature emitters: coordinates in fixed columns, the
// running counts of polygons, vertices and strokes, and the dot step. Each is
// a number column, written straight into the output line (number_column.h),
// and also given as a text where a text is wanted.
#pragma once

#include <cstdint>

#include "coordinate_number.h"
#include "number_column.h"
#include "short_text.h"

namespace runvane {

// A drawing coordinate as a whole number right-aligned in `width`; a longer
// text keeps its first `width` characters.
inline scenery::NumberColumn CoordinateColumn(double value, int width) {
  return scenery::RightAligned(scenery::RoundCoordinate(value), width);
}
scenery::ShortText CoordinateText(double value, int width);
// The coordinate columns of the statements, {x:9} to {x:16}.
inline scenery::NumberColumn Coord9(double value) {
  return CoordinateColumn(value, 9);
}
inline scenery::NumberColumn Coord10(double value) {
  return CoordinateColumn(value, 10);
}
// A coordinate's whole number, in the same column.
inline scenery::NumberColumn Coord10(std::int32_t whole) {
  return scenery::RightAligned(whole, 10);
}
inline scenery::NumberColumn Coord15(double value) {
  return CoordinateColumn(value, 15);
}
inline scenery::NumberColumn Coord16(double value) {
  return CoordinateColumn(value, 16);
}

// Counts keep counting past 16 bits, so that labels never repeat.
inline scenery::NumberColumn CountNumber(std::uint64_t count) {
  return scenery::Count(count);
}
scenery::ShortText CountText(std::uint64_t count);
// Right-aligned in `width`; a longer count is written in full rather than cut.
scenery::ShortText CountColumn(std::uint64_t count, int width);

// Nearest whole number with halves rounded up, no decimal point, right-aligned
// in `width`; a longer number is written in full.
scenery::NumberColumn FixedPointColumn(double value, int width);
scenery::ShortText FixedPointText(double value, int width);

}  // namespace runvane
