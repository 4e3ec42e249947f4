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

}  // namespace

namespace number_column_detail {

// The text is built where it goes: blanks, then the digits from the right.
char* WriteAnyNumberColumn(char* out, const NumberColumn& column) {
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
  if (total > length) std::memset(out, ' ', total - length);
  char* end = out + total;
  DigitsBefore(end, column.magnitude);
  if (column.negative) end[-static_cast<std::ptrdiff_t>(digits) - 1] = '-';
  return end;
}

}  // namespace number_column_detail

ShortText NumberColumnText(const NumberColumn& column) {
  char text[kLongestNumberColumn + 16];
  char* end = WriteNumberColumn(text, column);
  return ShortText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace scenery
