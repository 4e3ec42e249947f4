// Number texts of the feature emitters.
#include "emitter_text.h"

#include <charconv>
#include <cmath>

#include "dxf_reader.h"
#include "text_helpers.h"

namespace runvane {

namespace {

template <typename Number>
scenery::ShortText DecimalText(Number value) {
  char digits[24];
  auto [end, ignored] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ignored;
  return scenery::ShortText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

scenery::ShortText AtLeastWidth(const scenery::ShortText& text, int width) {
  if (text.size() >= static_cast<std::size_t>(width)) return text;
  return scenery::PadLeft(text, width);
}

}  // namespace

scenery::ShortText CoordinateText(double value, int width) {
  return scenery::PadLeft(scenery::IntToText(scenery::RoundCoordinate(value)), width);
}

scenery::ShortText CountText(std::uint64_t count) {
  return DecimalText(count);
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
  return AtLeastWidth(DecimalText(static_cast<std::int64_t>(whole)), width);
}

}  // namespace runvane
