#include "base/tag_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace prepdxf {

namespace {

constexpr double kFeetToMetres = 0.3048;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of `text`: an optional minus,
// digits, and an optional point followed by digits. 0 when there is none.
std::size_t DecimalLength(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const std::size_t whole = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at == whole) return 0;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = ++at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == fraction) return 0;
  }
  return at;
}

bool SameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

std::optional<double> MetresPerUnit(std::string_view unit) {
  if (unit.empty() || SameLetters(unit, "m")) return 1.0;
  if (SameLetters(unit, "ft") || SameLetters(unit, "feet") || unit == "'") return kFeetToMetres;
  return std::nullopt;
}

}  // namespace

TagMeasure ParseMeasure(std::string_view text, MeasureBounds bounds) {
  text = Trim(text);
  const std::size_t length = DecimalLength(text);
  std::optional<double> perUnit =
      length > 0 ? MetresPerUnit(Trim(text.substr(length))) : std::nullopt;
  if (!perUnit) return TagMeasure{0, MeasureProblem::NotANumber};
  double value = 0;
  // A number too long for a double is out of bounds, not unreadable.
  auto [end, error] = std::from_chars(text.data(), text.data() + length, value);
  if (error == std::errc::result_out_of_range) return TagMeasure{0, MeasureProblem::OutOfBounds};
  if (error != std::errc() || end != text.data() + length) {
    return TagMeasure{0, MeasureProblem::NotANumber};
  }
  const double metres = value * *perUnit;
  if (!std::isfinite(metres) || metres < bounds.lowest || metres > bounds.highest) {
    return TagMeasure{metres, MeasureProblem::OutOfBounds};
  }
  return TagMeasure{metres, MeasureProblem::None};
}

scenery::ShortText MetresText(double metres) {
  // Elevations and widths stay far below 1e15 metres, so the text fits.
  char text[40];
  const double hundredths = std::round(metres * 100);
  std::snprintf(text, sizeof text, "%.2f", hundredths == 0 ? 0.0 : hundredths / 100);
  std::string_view view(text);
  while (view.back() == '0') view.remove_suffix(1);
  if (view.back() == '.') view.remove_suffix(1);
  return scenery::ShortText(view);
}

}  // namespace prepdxf
