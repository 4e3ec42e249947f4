// Number texts of the feature emitters.
#include "emitter_text.h"

#include <cmath>

#include "dxf_reader.h"
#include "text_helpers.h"

namespace runvane {

namespace {

scenery::ShortText AtLeastWidth(const scenery::ShortText& text, int width) {
  if (text.size() >= static_cast<std::size_t>(width)) return text;
  return scenery::PadLeft(text, width);
}

}  // namespace

scenery::ShortText CoordinateText(double value, int width) {
  return scenery::PadLeft(scenery::IntToText(scenery::RoundCoordinate(value)), width);
}

scenery::ShortText CountText(std::uint64_t count) {
  return scenery::WideIntToText(count);
}

scenery::ShortText CountColumn(std::uint64_t count, int width) {
  return AtLeastWidth(CountText(count), width);
}

scenery::ShortText FixedPointText(double value, int width) {
  // Beyond this every double is a whole number already, and the cast stays defined.
  constexpr double kLimit = 9.0e18;
  double whole = std::floor(value);
  if (value - whole >= 0.5) whole += 1.0;
  if (!(whole >= -kLimit)) whole = -kLimit;  // NaN lands here too
  if (whole > kLimit) whole = kLimit;
  return AtLeastWidth(scenery::WideIntToText(static_cast<std::int64_t>(whole)), width);
}

}  // namespace runvane
