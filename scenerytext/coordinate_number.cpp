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

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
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

// How many of the eight characters (the first in the lowest byte) are digits
// before the first that is not. A carry between bytes only happens after it.
int LeadingDigits(std::uint64_t chars) {
  std::uint64_t notDigits =
      ((chars + 0x4646464646464646) | (chars - 0x3030303030303030)) & 0x8080808080808080;
  return notDigits == 0 ? 8 : std::countr_zero(notDigits) / 8;
}

// The value of the first `count` (1 to 7) characters, all digits.
std::uint64_t DigitsValue(std::uint64_t chars, int count) {
  // Right-aligned among leading zeros, then summed in pairs, fours and eights.
  chars = chars << (8 * (8 - count)) | (0x3030303030303030 >> (8 * count));
  chars -= 0x3030303030303030;
  chars = chars * 10 + (chars >> 8);
  chars = ((chars & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
           ((chars >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
          32;
  return chars & 0xffffffff;
}

std::uint64_t EightChars(const char* p) {
  std::uint64_t chars = 0;
  std::memcpy(&chars, p, sizeof chars);
  return chars;
}

constexpr std::uint64_t kPowersOfTenWhole[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Digits, a point and digits, fewer than eight on each side, with the run
// ending behind them: false for the character loop to read anything else.
bool ConvertShortPlain(const char* begin, const char* end, CoordinateNumber& number,
                       std::size_t& length) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const char* p = begin;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const std::uint64_t integer = EightChars(p);
  const int integerDigits = LeadingDigits(integer);
  if (integerDigits == 8 || p + integerDigits > end) return false;
  std::uint64_t digits = integerDigits > 0 ? DigitsValue(integer, integerDigits) : 0;
  p += integerDigits;
  int fractionDigits = 0;
  if (p < end && *p == '.') {
    ++p;
    const std::uint64_t fraction = EightChars(p);
    fractionDigits = LeadingDigits(fraction);
    if (fractionDigits == 8 || p + fractionDigits > end) return false;
    if (fractionDigits > 0) {
      digits = digits * kPowersOfTenWhole[fractionDigits] + DigitsValue(fraction, fractionDigits);
    }
    p += fractionDigits;
  }
  if (integerDigits + fractionDigits == 0) return false;
  if (p<end&& static_cast<unsigned char>(*p)> 32) return false;
  length = static_cast<std::size_t>(p - begin);
  number.result = NumberText::Valid;
  number.plain = true;
  number.negative = negative;
  number.digits = digits;
  number.fractionDigits = static_cast<std::uint8_t>(fractionDigits);
  number.value = PlainCoordinateValue(digits, fractionDigits, negative);
  return true;
}

}  // namespace

double PlainCoordinateValue(std::uint64_t digits, int fractionDigits, bool negative) {
  double value = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
  return negative ? -value : value;
}

// The common case, digits and a point up to a blank, a control character or
// the end of the line, takes one pass.
CoordinateNumber ConvertCoordinateRun(std::string_view text, std::size_t& length, bool readAhead) {
  CoordinateNumber number;
  if (readAhead && ConvertShortPlain(text.data(), text.data() + text.size(), number, length)) {
    return number;
  }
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
