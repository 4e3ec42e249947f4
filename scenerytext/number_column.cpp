#include "number_column.h"

#include <bit>
#include <cstring>

namespace scenery {

namespace {

// Two digits at a time from the right.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPowersOfTen[] = {1,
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
int DecimalDigits(std::uint64_t magnitude) {
  const std::uint64_t number = magnitude | 1;
  const auto guess = static_cast<int>((std::bit_width(number) * 1233) >> 12);
  return guess + (number >= kPowersOfTen[guess] ? 1 : 0);
}

// The decimal digits of `magnitude`, ending at `end`.
void DigitsBefore(char* end, std::uint64_t magnitude) {
  while (magnitude >= 100) {
    const std::size_t pair = static_cast<std::size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + pair, 2);
  }
  if (magnitude >= 10) {
    std::memcpy(end - 2, kDigitPairs + magnitude * 2, 2);
  } else {
    end[-1] = static_cast<char>('0' + magnitude);
  }
}

constexpr char kBlanks[] = "                ";

// The eight decimal digits of `n` (below 10^8) as characters, the first in
// the lowest byte: halves of four digits, then pairs, then single digits,
// each split in the lanes of one 64-bit number.
std::uint64_t EightDigits(std::uint64_t n) {
  const std::uint64_t halves = (n / 10000) | (n % 10000) << 32;
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = (halves - hundreds * 100) << 16 | hundreds;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return ((pairs - tens * 10) << 8 | tens) | 0x3030303030303030;
}

}  // namespace

// The text is built where it goes: blanks, then the digits from the right.
char* WriteNumberColumn(char* out, const NumberColumn& column) {
  const std::size_t digits = static_cast<std::size_t>(DecimalDigits(column.magnitude));
  const std::size_t length = digits + (column.negative ? 1 : 0);
  const std::size_t width = column.width;
  if (length > width && column.cut) {
    // The first `width` characters of a longer text.
    char text[24];
    DigitsBefore(text + length, column.magnitude);
    if (column.negative) text[0] = '-';
    std::memcpy(out, text, width);
    return out + width;
  }
  const std::size_t total = length > width ? length : width;
  if (std::endian::native == std::endian::little && column.magnitude < 100000000 &&
      total <= sizeof kBlanks - 1) {
    // Blanks, the sign, and the digits as one 8-byte store.
    std::memcpy(out, kBlanks, sizeof kBlanks - 1);
    char* digitsStart = out + (total - digits);
    if (column.negative) digitsStart[-1] = '-';
    const std::uint64_t text = EightDigits(column.magnitude) >> (8 * (8 - digits));
    std::memcpy(digitsStart, &text, sizeof text);
    return out + total;
  }
  if (total > length) {
    if (width <= sizeof kBlanks - 1) {
      std::memcpy(out, kBlanks, sizeof kBlanks - 1);
    } else {
      std::memset(out, ' ', total - length);
    }
  }
  char* end = out + total;
  DigitsBefore(end, column.magnitude);
  if (column.negative) end[-static_cast<std::ptrdiff_t>(digits) - 1] = '-';
  return end;
}

ShortText NumberColumnText(const NumberColumn& column) {
  char text[kLongestNumberColumn + 16];
  char* end = WriteNumberColumn(text, column);
  return ShortText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace scenery
