// Numbers from map tags: a runway's width or an aerodrome's elevation is a
// decimal number of metres, or of feet with "ft", inside the bounds of what
// it can be; anything else is no number and is said to be so.
#pragma once

#include <optional>
#include <string_view>

#include "short_text.h"

namespace prepdxf {

struct MeasureBounds {
  double lowest;
  double highest;
};

// From a grass strip to the widest paved runway, with room for a generous
// mapper.
inline constexpr MeasureBounds kRunwayWidthBounds{3, 300};
// From the lowest airfield on earth, near the Dead Sea, to above the highest.
inline constexpr MeasureBounds kElevationBounds{-500, 9000};

enum class MeasureProblem { None, NotANumber, OutOfBounds };

struct TagMeasure {
  double metres = 0;
  MeasureProblem problem = MeasureProblem::None;
};

// "45", "45.5", "-12", "45 m", "150 ft", "150'" (blanks around and between
// allowed, units in any case); no exponent, no thousands separator, no
// decimal comma, no list of values.
TagMeasure ParseMeasure(std::string_view text, MeasureBounds bounds);

// Metres as the CFG's numbers are written: at most two decimals, no trailing
// zeros ("432", "429.77", "-3.5").
scenery::ShortText MetresText(double metres);

}  // namespace prepdxf
