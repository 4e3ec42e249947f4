#include "number_column.h"

#include <cstring>

namespace scenery {

namespace {

// Two digits at a time from the right.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of `magnitude`, ending at `end`; returns where they start.
char* DigitsBefore(char* end, std::uint64_t magnitude) {
  while (magnitude >= 100) {
    const std::size_t pair = static_cast<std::size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + pair, 2);
  }
  if (magnitude >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + magnitude * 2, 2);
  } else {
    *--end = static_cast<char>('0' + magnitude);
  }
  return end;
}

}  // namespace

char* WriteNumberColumn(char* out, const NumberColumn& column) {
  char text[24];
  char* start = DigitsBefore(text + sizeof text, column.magnitude);
  if (column.negative) *--start = '-';
  std::size_t length = static_cast<std::size_t>(text + sizeof text - start);
  const std::size_t width = column.width;
  if (length < width) {
    std::memset(out, ' ', width - length);
    out += width - length;
  } else if (column.cut) {
    length = width;
  }
  std::memcpy(out, start, length);
  return out + length;
}

ShortText NumberColumnText(const NumberColumn& column) {
  char text[kLongestNumberColumn];
  char* end = WriteNumberColumn(text, column);
  return ShortText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace scenery
