// The number on a coordinate line: what is a number, its value and where its
// run ends; the same whether it is read character by character or 8 bytes at
// a time; and the rounded form's 32-bit fit at the edges of the range.
#include "coordinate_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using scenery::CoordinateNumber;
using scenery::NumberText;

struct NumberCase {
  std::string text;  // the line without its leading blanks
  NumberText result;
  double value;
  std::size_t length;  // of the run
};

// Each text read both ways, the second from a buffer that goes on past it
// with digits, as a line cut at 255 characters or followed by the next does.
CoordinateNumber Convert(const std::string& text, bool readAhead, std::size_t& length) {
  std::string padded = text + std::string(scenery::kCoordinateReadAhead, '7');
  return scenery::ConvertCoordinateRun(std::string_view(padded.data(), text.size()), length,
                                       readAhead);
}

TEST(CoordinateNumber, TextsAndValues) {
  const std::vector<NumberCase> cases = {
      {"0", NumberText::Valid, 0, 1},
      {"12", NumberText::Valid, 12, 2},
      {"-12.5", NumberText::Valid, -12.5, 5},
      {"+7", NumberText::Valid, 7, 2},
      {".5", NumberText::Valid, 0.5, 2},
      {"5.", NumberText::Valid, 5, 2},
      {"-0", NumberText::Valid, -0.0, 2},
      {"1234.5678", NumberText::Valid, 1234.5678, 9},
      {"-19999.9999 trailing words", NumberText::Valid, -19999.9999, 11},
      {"12.25\t", NumberText::Valid, 12.25, 5},
      {"1234567.1234567", NumberText::Valid, 1234567.1234567, 15},
      {"12345678.5", NumberText::Valid, 12345678.5, 10},
      {"0.123456789", NumberText::Valid, 0.123456789, 11},
      {"123456789012345", NumberText::Valid, 123456789012345.0, 15},
      {"1234567890123456", NumberText::Valid, 1234567890123456.0, 16},
      {"1.5E+02", NumberText::Valid, 150, 7},
      {"2e-3", NumberText::Valid, 0.002, 4},
      {"1e-400", NumberText::Valid, 0, 6},
      {"1e400", NumberText::OutOfRange, 0, 5},
      {"12,5", NumberText::Invalid, 0, 4},
      {"1.2.3", NumberText::Invalid, 0, 5},
      {".", NumberText::Invalid, 0, 1},
      {"-", NumberText::Invalid, 0, 1},
      {"", NumberText::Invalid, 0, 0},
      {"E5", NumberText::Invalid, 0, 2},
      {"VERTEX", NumberText::Invalid, 0, 6},
      {"1e", NumberText::Invalid, 0, 2},
      {"--1", NumberText::Invalid, 0, 3},
  };
  for (const NumberCase& c : cases) {
    for (bool readAhead : {false, true}) {
      SCOPED_TRACE(c.text + (readAhead ? " read ahead" : ""));
      std::size_t length = 99;
      const CoordinateNumber number = Convert(c.text, readAhead, length);
      EXPECT_EQ(number.result, c.result);
      EXPECT_EQ(length, c.length);
      if (c.result == NumberText::Valid) {
        EXPECT_EQ(std::memcmp(&number.value, &c.value, sizeof(double)), 0) << number.value;
      }
    }
  }
}

// Plain numbers keep the digits that give the value back bit for bit.
TEST(CoordinateNumber, PlainDigitsGiveTheValueBack) {
  for (const char* text : {"0.1", "-0.3", "17.000", "99999999.9999999", "-1234567.89", "3"}) {
    std::size_t length = 0;
    const CoordinateNumber number = Convert(text, true, length);
    ASSERT_TRUE(number.plain) << text;
    double again =
        scenery::PlainCoordinateValue(number.digits, number.fractionDigits, number.negative);
    EXPECT_EQ(std::memcmp(&again, &number.value, sizeof again), 0) << text;
    EXPECT_EQ(number.value, std::strtod(text, nullptr)) << text;
  }
}

// Every digit count on each side of the point, both ways alike.
TEST(CoordinateNumber, BothWaysAgreeOnEveryShape) {
  for (int integerDigits = 0; integerDigits <= 17; ++integerDigits) {
    for (int fractionDigits = -1; fractionDigits <= 17; ++fractionDigits) {
      for (const char* sign : {"", "-", "+"}) {
        std::string text = sign;
        for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('1' + i % 9);
        if (fractionDigits >= 0) text += '.';
        for (int i = 0; i < fractionDigits; ++i) text += static_cast<char>('9' - i % 9);
        for (const char* after : {"", " 0", "x"}) {
          const std::string line = text + after;
          std::size_t slowLength = 0;
          std::size_t fastLength = 0;
          CoordinateNumber slow = Convert(line, false, slowLength);
          CoordinateNumber fast = Convert(line, true, fastLength);
          SCOPED_TRACE(line);
          EXPECT_EQ(fast.result, slow.result);
          EXPECT_EQ(fastLength, slowLength);
          EXPECT_EQ(fast.plain, slow.plain);
          EXPECT_EQ(std::memcmp(&fast.value, &slow.value, sizeof(double)), 0);
          EXPECT_EQ(fast.digits, slow.digits);
          EXPECT_EQ(fast.fractionDigits, slow.fractionDigits);
        }
      }
    }
  }
}

TEST(CoordinateNumber, RoundedFormFitsAtTheEdges) {
  const std::vector<double> values = {
      0.0,          -0.0,          2147483647.0,  2147483647.4999998,  2147483647.5,
      2147483648.0, -2147483648.0, -2147483648.5, -2147483648.5000005, -2147483649.0,
      1e300,        -1e300,        INFINITY,      -INFINITY,           NAN};
  for (double value : values) {
    double rounded = std::nearbyint(value);
    bool fits = rounded >= -2147483648.0 && rounded <= 2147483647.0;
    EXPECT_EQ(scenery::RoundedFitsInt32(value), fits) << value;
    if (fits) {
      EXPECT_EQ(scenery::RoundCoordinate(value), static_cast<std::int32_t>(rounded));
    }
  }
  EXPECT_EQ(scenery::RoundCoordinate(3e9), INT32_MAX);
  EXPECT_EQ(scenery::RoundCoordinate(-3e9), INT32_MIN);
  EXPECT_EQ(scenery::RoundCoordinate(NAN), INT32_MIN);
}

// Halves go to the even neighbour, and what lies just beside a half to the
// nearer whole number, all over the range.
TEST(CoordinateNumber, RoundingAsTheSystemRounds) {
  for (double base : {0.0, 1.0, 1e3, 65535.0, 1e6, 123456789.0, 1e9, 2147483646.0}) {
    for (double sign : {1.0, -1.0}) {
      for (double offset : {0.0, 0.25, 0.5, 0.75, 1.5, 2.5}) {
        for (double nudge : {-1.0, 0.0, 1.0}) {
          double value = sign * (base + offset);
          value = nudge < 0   ? std::nextafter(value, -INFINITY)
                  : nudge > 0 ? std::nextafter(value, INFINITY)
                              : value;
          if (!scenery::RoundedFitsInt32(value)) continue;
          EXPECT_EQ(scenery::RoundCoordinate(value),
                    static_cast<std::int32_t>(std::nearbyint(value)))
              << value;
        }
      }
    }
  }
}

}  // namespace

// The whole number of a plain number taken from its digits against its
// value rounded, and the 32-bit fit against the value's, on random texts of
// every digit count, many of them halves or one digit away from one.
TEST(CoordinateNumber, WholeNumbersFromTheDigitsAreTheRoundedValues) {
  std::uint64_t state = 0x9e3779b97f4a7c15;
  auto next = [&state](std::uint64_t below) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state % below;
  };
  int checked = 0;
  for (int round = 0; round < 50000; ++round) {
    std::string text = next(3) == 0 ? "-" : next(4) == 0 ? "+" : "";
    const int integerDigits = static_cast<int>(next(8));
    const int fractionDigits = static_cast<int>(next(8));
    for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + next(10));
    if (fractionDigits > 0 || next(2) == 0) text += '.';
    std::string fraction;
    for (int i = 0; i < fractionDigits; ++i) fraction += static_cast<char>('0' + next(10));
    if (fractionDigits > 0 && next(2) == 0) {
      // A half, or a half one unit of the last digit away.
      fraction = "5" + std::string(static_cast<std::size_t>(fractionDigits - 1), '0');
      if (fractionDigits > 1 && next(3) == 0) fraction.back() = '1';
      if (fractionDigits > 1 && next(3) == 0) fraction = std::string(fraction.size(), '9');
      if (fractionDigits > 1 && next(3) == 0) {
        fraction = "4" + std::string(static_cast<std::size_t>(fractionDigits - 1), '9');
      }
    }
    text += fraction;
    const std::string padded = text + "\r\n 20\r\n";
    scenery::coordinate_detail::ShortPlain parts;
    std::size_t length = 0;
    const char* begin = padded.data();
    if (!scenery::coordinate_detail::SplitShortPlain(begin, begin + text.size(), parts, length)) {
      EXPECT_EQ(integerDigits + fractionDigits, 0) << text;
      continue;
    }
    SCOPED_TRACE(text);
    EXPECT_EQ(length, text.size());
    const CoordinateNumber full = scenery::ConvertCoordinate(text);
    ASSERT_EQ(full.result, NumberText::Valid);
    const std::int64_t whole = scenery::coordinate_detail::WholeOf(parts);
    EXPECT_EQ(whole, static_cast<std::int64_t>(std::nearbyint(full.value)));
    EXPECT_EQ(whole, scenery::RoundCoordinate(full.value));
    ++checked;
  }
  EXPECT_GT(checked, 40000);
}

// Halves go to the even neighbour from the digits as from the value.
TEST(CoordinateNumber, WholeNumbersOfHalvesFromTheDigits) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"12.5", 12},
      {"13.5", 14},
      {"-12.5", -12},
      {"0.5", 0},
      {"-0.5", 0},
      {"-.5", 0},
      {".5", 0},
      {"2.5000001", 3},
      {"0.4999999", 0},
      {"-0.5000001", -1},
      {"7.", 7},
      {"+7", 7},
      {"9999999.5", 10000000},
      {"-9999999.5", -10000000},
      {"1234566.5", 1234566},
      {"1234567.5", 1234568},
      {"120.4", 120},
      {"-35.5", -36},
  };
  for (const auto& [text, whole] : cases) {
    scenery::coordinate_detail::ShortPlain parts;
    std::size_t length = 0;
    // The next group code follows, as in a drawing: the number is read 8
    // bytes at a time.
    const std::string padded = text + "\r\n 20\r\n";
    ASSERT_TRUE(scenery::coordinate_detail::SplitShortPlain(
        padded.data(), padded.data() + text.size(), parts, length))
        << text;
    EXPECT_EQ(scenery::coordinate_detail::WholeOf(parts), whole) << text;
    EXPECT_EQ(scenery::RoundCoordinate(scenery::ConvertCoordinate(text).value), whole) << text;
  }
}
