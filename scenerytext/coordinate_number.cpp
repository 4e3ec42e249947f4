#include "coordinate_number.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "short_text.h"

namespace scenery {

namespace {

constexpr int kPlainDigits = 15;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t position) {
  while (position < text.size() && IsDigit(text[position])) ++position;
  return position;
}

// Sign, digits with an optional point and fraction (or a point and digits),
// then an optional exponent.
bool IsDecimalNumber(std::string_view text) {
  std::size_t position = 0;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
  std::size_t integerEnd = SkipDigits(text, position);
  bool integerDigits = integerEnd > position;
  position = integerEnd;
  bool fractionDigits = false;
  if (position < text.size() && text[position] == '.') {
    std::size_t fractionEnd = SkipDigits(text, position + 1);
    fractionDigits = fractionEnd > position + 1;
    position = fractionEnd;
  }
  if (!integerDigits && !fractionDigits) return false;
  if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
    ++position;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
    std::size_t exponentEnd = SkipDigits(text, position);
    if (exponentEnd == position) return false;
    position = exponentEnd;
  }
  return position == text.size();
}

// Parses a text that IsDecimalNumber accepted; false when it overflows a double.
bool ParseDecimal(std::string_view text, double& value) {
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc()) return end == text.data() + text.size();
  // Out of range: a value too small for a double is 0, one too large fails.
  char copy[ShortText::kCapacity + 1];
  std::size_t length = text.size() < ShortText::kCapacity ? text.size() : ShortText::kCapacity;
  text.copy(copy, length);
  copy[length] = '\0';
  value = std::strtod(copy, nullptr);
  return std::isfinite(value);
}

}  // namespace

// The common case, digits and a point up to a blank, a control character or
// the end of the line, takes one pass.
CoordinateNumber ConvertAnyCoordinateRun(std::string_view text, std::size_t& length) {
  CoordinateNumber number;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* p = begin;
  if (p < end && (*p == '+' || *p == '-')) number.negative = *p++ == '-';
  std::uint64_t digits = 0;
  const char* integerStart = p;
  for (unsigned digit; p < end && (digit = static_cast<unsigned char>(*p) - 48u) <= 9; ++p) {
    digits = digits * 10 + digit;
  }
  const int integerDigits = static_cast<int>(p - integerStart);
  int fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* fractionStart = ++p;
    for (unsigned digit; p < end && (digit = static_cast<unsigned char>(*p) - 48u) <= 9; ++p) {
      digits = digits * 10 + digit;
    }
    fractionDigits = static_cast<int>(p - fractionStart);
  }
  const int digitCount = integerDigits + fractionDigits;
  const bool runEnds = p == end || static_cast<unsigned char>(*p) <= 32;
  while (p<end&& static_cast<unsigned char>(*p)> 32) ++p;
  length = static_cast<std::size_t>(p - begin);
  if (digitCount == 0) return number;
  if (runEnds && digitCount <= kPlainDigits) {
    number.result = NumberText::Valid;
    number.plain = true;
    number.digits = digits;
    number.fractionDigits = static_cast<std::uint8_t>(fractionDigits);
    number.value = PlainCoordinateValue(digits, fractionDigits, number.negative);
    return number;
  }
  const std::string_view run(begin, length);
  if (!IsDecimalNumber(run)) return number;
  number.result = ParseDecimal(run, number.value) ? NumberText::Valid : NumberText::OutOfRange;
  return number;
}

}  // namespace scenery
