// Whole numbers in the fixed columns of the output statements, written
// straight into an output buffer: the same bytes as the text rules give
// (IntToText and PadLeft, text_helpers.h), without a text in between.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "short_text.h"

namespace scenery {

struct NumberColumn {
  std::uint64_t magnitude = 0;
  bool negative = false;
  bool cut = true;  // a longer text keeps its first `width` characters; else it is written whole
  std::uint8_t width = 0;
};

// `value` right-aligned in exactly `width` characters, as PadLeft of
// IntToText gives it: a longer text keeps its first `width` characters.
constexpr NumberColumn RightAligned(std::int64_t value, int width) {
  NumberColumn column;
  column.negative = value < 0;
  column.magnitude =
      column.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  column.width = static_cast<std::uint8_t>(width);
  return column;
}

// `value` right-aligned in at least `width` characters (0: no blanks), a
// longer text written whole.
constexpr NumberColumn AtLeast(std::int64_t value, int width) {
  NumberColumn column = RightAligned(value, width);
  column.cut = false;
  return column;
}

// A count, as AtLeast writes a value.
constexpr NumberColumn Count(std::uint64_t count, int width = 0) {
  NumberColumn column;
  column.magnitude = count;
  column.cut = false;
  column.width = static_cast<std::uint8_t>(width);
  return column;
}

// The most bytes WriteNumberColumn touches: a 255-character column, or a
// 64-bit number with its sign; at least 16.
inline constexpr std::size_t kLongestNumberColumn = ShortText::kCapacity;

namespace number_column_detail {

inline constexpr std::uint64_t kPowersOfTen[] = {1,
                                                 10,
                                                 100,
                                                 1000,
                                                 10000,
                                                 100000,
                                                 1000000,
                                                 10000000,
                                                 100000000,
                                                 1000000000,
                                                 10000000000,
                                                 100000000000,
                                                 1000000000000,
                                                 10000000000000,
                                                 100000000000000,
                                                 1000000000000000,
                                                 10000000000000000,
                                                 100000000000000000,
                                                 1000000000000000000,
                                                 10000000000000000000u};

// 1 to 20 (0 has one digit): the bit width gives the count or one less.
inline int DecimalDigits(std::uint64_t magnitude) {
  const std::uint64_t number = magnitude | 1;
  const auto guess = static_cast<int>((std::bit_width(number) * 1233) >> 12);
  return guess + (number >= kPowersOfTen[guess] ? 1 : 0);
}

// The eight decimal digits of `n` (below 10^8) as characters, the first in
// the lowest byte: halves of four digits, then pairs, then single digits,
// each split in the lanes of one 64-bit number.
inline std::uint64_t EightDigits(std::uint64_t n) {
  const std::uint64_t halves = (n / 10000) | (n % 10000) << 32;
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = (halves - hundreds * 100) << 16 | hundreds;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return ((pairs - tens * 10) << 8 | tens) | 0x3030303030303030;
}

inline constexpr char kBlanks[] = "                ";

// Any column: a cut text, more than eight digits or a wide column.
char* WriteAnyNumberColumn(char* out, const NumberColumn& column);

}  // namespace number_column_detail

// Writes the column at `out` and returns its end; the bytes after it, up to
// kLongestNumberColumn from `out`, may be written too. In line for the
// coordinates and counts of the statements: blanks, the sign, and the digits
// as one 8-byte store.
inline char* WriteNumberColumn(char* out, const NumberColumn& column) {
  namespace detail = number_column_detail;
  const std::size_t digits = static_cast<std::size_t>(detail::DecimalDigits(column.magnitude));
  const std::size_t length = digits + (column.negative ? 1 : 0);
  const std::size_t width = column.width;
  const std::size_t total = length > width ? length : width;
  if (std::endian::native != std::endian::little || column.magnitude >= 100000000 ||
      total > sizeof detail::kBlanks - 1 || (length > width && column.cut)) {
    return detail::WriteAnyNumberColumn(out, column);
  }
  std::memcpy(out, detail::kBlanks, sizeof detail::kBlanks - 1);
  char* digitsStart = out + (total - digits);
  // Signs vary at random: without one, the '-' stands where the digits go.
  digitsStart[-static_cast<std::ptrdiff_t>(column.negative)] = '-';
  const std::uint64_t text = detail::EightDigits(column.magnitude) >> (8 * (8 - digits));
  std::memcpy(digitsStart, &text, sizeof text);
  return out + total;
}

// A 32-bit whole number as it stands, its sign and digits without blanks,
// as AtLeast(value, 0) writes it: the points of the Airport file.
struct PlainWhole {
  std::int32_t value;
};
inline constexpr std::size_t kLongestPlainWhole = 11;

namespace number_column_detail {

// Of the most negative number too.
inline std::uint32_t Magnitude(std::int32_t value) {
  return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

}  // namespace number_column_detail

// How many bytes WritePlainWhole writes of the number.
inline std::size_t PlainWholeLength(PlainWhole number) {
  return static_cast<std::size_t>(number.value < 0) +
         static_cast<std::size_t>(
             number_column_detail::DecimalDigits(number_column_detail::Magnitude(number.value)));
}

// Writes the number at `out` and returns its end; the bytes after it, up to
// kLongestPlainWhole from `out`, may be written too. Without the column's
// width and cut, what is left is the sign and one 8-byte store of digits.
inline char* WritePlainWhole(char* out, PlainWhole number) {
  namespace detail = number_column_detail;
  const bool negative = number.value < 0;
  const std::uint32_t magnitude = detail::Magnitude(number.value);
  if (std::endian::native != std::endian::little || magnitude >= 100000000) {
    return detail::WriteAnyNumberColumn(out, AtLeast(number.value, 0));
  }
  *out = '-';
  out += negative;
  const auto digits = static_cast<std::size_t>(detail::DecimalDigits(magnitude));
  const std::uint64_t text = detail::EightDigits(magnitude) >> (8 * (8 - digits));
  std::memcpy(out, &text, sizeof text);
  return out + digits;
}

// The column as a short text, for the console and other texts.
ShortText NumberColumnText(const NumberColumn& column);

}  // namespace scenery
