// Number texts of the feature emitters: coordinates in fixed columns, the
// running counts of polygons, vertices and strokes, and the dot step.
#pragma once

#include <cstdint>

#include "short_text.h"

namespace runvane {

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
