// The number on a coordinate line of the drawing: checked, converted, and
// kept in a form that gives the same value back bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The number at the start of `text` (a coordinate line without its leading
// blanks): the run of characters above code 32 there, `length` long. With
// `readAhead`, the caller promises kCoordinateReadAhead bytes readable from the text's
// start, however short it is, and the usual numbers are read 8 bytes at a time.
inline constexpr std::size_t kCoordinateReadAhead = 17;
CoordinateNumber ConvertCoordinateRun(std::string_view text, std::size_t& length,
                                      bool readAhead = false);
// `text` is a number's whole run.
inline CoordinateNumber ConvertCoordinate(std::string_view text) {
  std::size_t length = 0;
  return ConvertCoordinateRun(text, length);
}

// The value of a plain number from its parts, as ConvertCoordinate gives it.
double PlainCoordinateValue(std::uint64_t digits, int fractionDigits, bool negative);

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
