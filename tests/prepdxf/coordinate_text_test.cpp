// Coordinates are written as the shortest text that reads back exactly, and
// only values the translators can round into their 32-bit columns count as writable.
#include "base/coordinate_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct TextCase {
  double value;
  const char* text;
};

class CoordinateTextTest : public testing::TestWithParam<TextCase> {};

// Checks the exact text, then parses it again and demands the same double, so a text that is short
// but loses digits fails. For -0.0 the text is "0", which still passes because the two zeros
// compare equal.
TEST_P(CoordinateTextTest, ShortestExactText) {
  scenery::ShortText text = prepdxf::CoordinateText(GetParam().value);
  EXPECT_EQ(text.view(), GetParam().text);
  // Starts at a value no case uses, so a parse that stored nothing could not pass for the zero
  // cases.
  double back = 1;
  auto result = std::from_chars(text.data(), text.data() + text.size(), back);
  ASSERT_EQ(result.ec, std::errc());
  EXPECT_EQ(back, GetParam().value);
}

// Plain or exponent form is used, whichever is shorter: 1e9 gives "1e+09" rather than ten digits,
// while 2147483647 stays plain because its exponent form would be longer.
INSTANTIATE_TEST_SUITE_P(
    Values, CoordinateTextTest,
    testing::Values(TextCase{0.0, "0"}, TextCase{-0.0, "0"}, TextCase{12.5, "12.5"},
                    TextCase{-1234.56, "-1234.56"}, TextCase{0.1, "0.1"}, TextCase{1e-7, "1e-07"},
                    TextCase{1e9, "1e+09"}, TextCase{2147483647.0, "2147483647"},
                    TextCase{-2982.8593, "-2982.8593"}, TextCase{1.0 / 3.0, "0.3333333333333333"}));

struct RangeCase {
  double value;
  bool planar;
  bool height;
};

class WritableTest : public testing::TestWithParam<RangeCase> {};

TEST_P(WritableTest, TranslatorsCanRoundIt) {
  EXPECT_EQ(prepdxf::IsWritablePlanar(GetParam().value), GetParam().planar) << GetParam().value;
  EXPECT_EQ(prepdxf::IsWritableHeight(GetParam().value), GetParam().height) << GetParam().value;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// What counts is the rounded value: 2147483647.4 rounds down to the largest 32-bit integer and
// fits, but 2147483647.6 rounds to one more. At the low end, -2147483648.5 goes to the even
// -2147483648 and fits, and -2147483648.6 does not. A height has no such limit, so even 1e300
// passes, but infinities and NaN are refused for both.
INSTANTIATE_TEST_SUITE_P(
    Values, WritableTest,
    testing::Values(RangeCase{0, true, true}, RangeCase{2147483647.0, true, true},
                    RangeCase{2147483647.4, true, true}, RangeCase{2147483647.6, false, true},
                    RangeCase{-2147483648.0, true, true}, RangeCase{-2147483648.5, true, true},
                    RangeCase{-2147483648.6, false, true}, RangeCase{1e300, false, true},
                    RangeCase{kInf, false, false}, RangeCase{-kInf, false, false},
                    RangeCase{std::numeric_limits<double>::quiet_NaN(), false, false}));

// Handles carry no prefix and no leading zeros, so 10 is just "A".
TEST(HandleText, UpperCaseHexadecimal) {
  EXPECT_EQ(prepdxf::HandleText(0x100).view(), "100");
  EXPECT_EQ(prepdxf::HandleText(0xABCDEF).view(), "ABCDEF");
  EXPECT_EQ(prepdxf::HandleText(10).view(), "A");
}

}  // namespace
