// The number on a coordinate line of the drawing: checked, converted, and
// kept in a form that gives the same value back bit for bit.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace scenery {

enum class NumberText { Valid, Invalid, OutOfRange };

// A coordinate text as read. Texts of up to fifteen digits without an
// exponent, the drawings' usual form, are held as their digits: the value is
// the digits divided by a power of ten, exact in a double and so the
// correctly rounded value the full conversion gives.
struct CoordinateNumber {
  NumberText result = NumberText::Invalid;
  double value = 0;
  bool plain = false;  // held as digits; otherwise only the text gives the value
  bool negative = false;
  std::uint8_t fractionDigits = 0;
  std::uint64_t digits = 0;
};

// The value of a plain number from its parts, as ConvertCoordinate gives it:
// the digits as a whole number and the power of ten are both exact in a
// double, so one division gives the correctly rounded value.
inline double PlainCoordinateValue(std::uint64_t digits, int fractionDigits, bool negative) {
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double value = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
  return negative ? -value : value;
}

namespace coordinate_detail {

// How many of the eight characters (the first in the lowest byte) are digits
// before the first that is not. A carry between bytes only happens after it.
inline int LeadingDigits(std::uint64_t chars) {
  std::uint64_t notDigits =
      ((chars + 0x4646464646464646) | (chars - 0x3030303030303030)) & 0x8080808080808080;
  return notDigits == 0 ? 8 : std::countr_zero(notDigits) / 8;
}

// The value of the first `count` (1 to 7) characters, all digits.
inline std::uint64_t DigitsValue(std::uint64_t chars, int count) {
  // Right-aligned among leading zeros, then summed in pairs, fours and eights.
  chars = chars << (8 * (8 - count)) | (0x3030303030303030 >> (8 * count));
  chars -= 0x3030303030303030;
  chars = chars * 10 + (chars >> 8);
  chars = ((chars & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
           ((chars >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
          32;
  return chars & 0xffffffff;
}

inline std::uint64_t EightChars(const char* p) {
  std::uint64_t chars = 0;
  std::memcpy(&chars, p, sizeof chars);
  return chars;
}

inline constexpr std::uint64_t kPowersOfTenWhole[] = {1,     10,     100,     1000,
                                                      10000, 100000, 1000000, 10000000};

// The characters of 0 to 7 zeros, the first in the lowest byte.
inline constexpr std::uint64_t kZeroChars[] = {
    0, 0x30, 0x3030, 0x303030, 0x30303030, 0x3030303030, 0x303030303030, 0x30303030303030};

// A plain number of fewer than eight digits on either side of its point,
// split: its sign, the value of its integer digits, the characters of its
// fraction digits (the first in the lowest byte, the bytes after them 0),
// and their counts. A whole number needs only the fraction's characters.
struct ShortPlain {
  bool negative = false;
  int integerDigits = 0;
  int fractionDigits = 0;
  std::uint64_t integer = 0;
  std::uint64_t fractionChars = 0;
};

inline std::uint64_t FractionValue(const ShortPlain& number) {
  return number.fractionDigits > 0 ? DigitsValue(number.fractionChars, number.fractionDigits) : 0;
}

// Digits, a point and digits, fewer than eight on each side, with the run
// ending behind them, read 8 bytes at a time (the bytes after `end` must be
// readable): false for the character loop to read anything else. `length`
// is the run's.
inline bool SplitShortPlain(const char* begin, const char* end, ShortPlain& number,
                            std::size_t& length) {
  if constexpr (std::endian::native != std::endian::little) return false;
  // Signs and digit counts of coordinates vary at random: no branch
  // depends on them.
  const char* p = begin;
  number.negative = *p == '-';
  p += static_cast<int>(number.negative) | static_cast<int>(*p == '+');
  const std::uint64_t integer = EightChars(p);
  number.integerDigits = LeadingDigits(integer);
  if (number.integerDigits == 8 || p + number.integerDigits > end) return false;
  if (number.integerDigits > 0) number.integer = DigitsValue(integer, number.integerDigits);
  p += number.integerDigits;
  if (p < end && *p == '.') {
    ++p;
    const std::uint64_t fraction = EightChars(p);
    number.fractionDigits = LeadingDigits(fraction);
    if (number.fractionDigits == 8 || p + number.fractionDigits > end) return false;
    number.fractionChars = fraction & ((std::uint64_t{1} << (8 * number.fractionDigits)) - 1);
    p += number.fractionDigits;
  }
  if (number.integerDigits + number.fractionDigits == 0) return false;
  if (p != end && static_cast<unsigned char>(*p) > 32) return false;
  length = static_cast<std::size_t>(p - begin);
  return true;
}

// The whole number RoundCoordinate gives of the number's value, from its
// digits alone: the integer digits' value, one more when the fraction is
// above a half, or is a half and that value is odd. The fraction is above a
// half when its first digit is above 5, or is 5 and another digit is not 0;
// its characters tell that without their value.
//
// Why that is the same for a plain number of at most fifteen digits D (as a
// whole number, below 10^15 < 2^50) and f of them after the point: its value
// v is the double nearest to q = D / 10^f, so |v - q| <= 2^-53 |q| <
// 2^-53 2^50 / 10^f = 1 / (8 10^f). A half k + 1/2 is exact in a double, so
// if q is one, v is q. Any other q lies at least 1 / (2 10^f) from every
// half, as 2D - (2k + 1) 10^f is a whole number other than 0: farther than
// v lies from q. So v and q stand on the same side of every half, and have
// the same nearest whole number, or the same even neighbour of a tie; and
// RoundedFitsInt32, whose bounds are halves, says the same of both.
inline std::int64_t WholeOf(const ShortPlain& number) {
  const std::uint64_t first = number.fractionChars & 0xFF;  // 0 without a fraction
  const std::uint64_t rest = number.fractionChars >> 8;
  const int restDigits = number.fractionDigits > 0 ? number.fractionDigits - 1 : 0;
  const std::uint64_t restZero = static_cast<std::uint64_t>(rest == kZeroChars[restDigits]);
  const std::uint64_t five = static_cast<std::uint64_t>(first == '5');
  const std::uint64_t up = static_cast<std::uint64_t>(first > '5') | (five & (restZero ^ 1)) |
                           (five & restZero & number.integer);
  const auto whole = static_cast<std::int64_t>(number.integer + (up & 1));
  const std::int64_t sign = -static_cast<std::int64_t>(number.negative);
  return (whole ^ sign) - sign;
}

// A plain number of fewer than eight digits on either side of its point, as
// the character loop gives it.
inline bool ConvertShortPlain(const char* begin, const char* end, CoordinateNumber& number,
                              std::size_t& length) {
  ShortPlain parts;
  if (!SplitShortPlain(begin, end, parts, length)) return false;
  number.result = NumberText::Valid;
  number.plain = true;
  number.negative = parts.negative;
  number.digits = parts.integer * kPowersOfTenWhole[parts.fractionDigits] + FractionValue(parts);
  number.fractionDigits = static_cast<std::uint8_t>(parts.fractionDigits);
  number.value = PlainCoordinateValue(number.digits, number.fractionDigits, number.negative);
  return true;
}

}  // namespace coordinate_detail

// Any run, character by character.
CoordinateNumber ConvertAnyCoordinateRun(std::string_view text, std::size_t& length);

// The number at the start of `text` (a coordinate line without its leading
// blanks): the run of characters above code 32 there, `length` long. With
// `readAhead`, the caller promises kCoordinateReadAhead bytes readable from
// the text's start, however short it is, and the usual numbers are read 8
// bytes at a time, in line.
inline constexpr std::size_t kCoordinateReadAhead = 17;
inline CoordinateNumber ConvertCoordinateRun(std::string_view text, std::size_t& length,
                                             bool readAhead = false) {
  CoordinateNumber number;
  if (readAhead && coordinate_detail::ConvertShortPlain(text.data(), text.data() + text.size(),
                                                        number, length)) {
    return number;
  }
  return ConvertAnyCoordinateRun(text, length);
}
// `text` is a number's whole run.
inline CoordinateNumber ConvertCoordinate(std::string_view text) {
  std::size_t length = 0;
  return ConvertCoordinateRun(text, length);
}

// Whether the value's rounded form (halves to the even neighbour) fits a
// signed 32-bit number; false for an infinity or NaN too. Both bounds are
// exact in a double: 2147483647.5 rounds up to 2^31, -2147483648.5 to -2^31.
inline bool RoundedFitsInt32(double value) {
  return value >= -2147483648.5 && value < 2147483647.5;
}
// Nearest whole number, halves to the even neighbour, held in 32 bits (the
// nearest end of the range for a value outside it). In line: every
// coordinate written is rounded.
inline std::int32_t RoundCoordinate(double value) {
  if (RoundedFitsInt32(value)) {
    // Adding 1.5 x 2^52 leaves no bits for a fraction: the sum is rounded as
    // the default rounding mode rounds, halves to the even neighbour, and
    // taking it away again is exact.
    constexpr double kNoFraction = 6755399441055744.0;
    return static_cast<std::int32_t>((value + kNoFraction) - kNoFraction);
  }
  return value >= 0 ? INT32_MAX : INT32_MIN;  // a NaN is not above 0
}

}  // namespace scenery
