// The picture's number and text forms, and the choice of the scale bar.
#include "svg_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "picture_frame.h"
#include "test_support.h"

namespace {

// At most two decimals, without trailing zeros. A result of zero carries no minus sign, and 1e300
// * 1e10 overflows to infinity, which is written as 0 like NaN.
TEST(SvgTextTest, NumbersHaveOneFixedForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {-0.001, "0"},
      {12.5, "12.5"},
      {0.4, "0.4"},
      {50.01, "50.01"},
      {-2147483648.0, "-2147483648"},
      {1.0 / 3.0, "0.33"},
      {2.0 / 3.0, "0.67"},
      {0.625, "0.62"},  // an exact tie goes to the even neighbour
      {1e300 * 1e10, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(sceneview::Num(c.value)), c.text) << c.value;
}

// Ties go to the even whole number. The last case, negated, is one above the largest 32-bit int.
TEST(SvgTextTest, CoordinatesAreRoundedAsWrittenAndYIsNegated) {
  EXPECT_EQ(std::string(sceneview::PictureX(12.5)), "12");
  EXPECT_EQ(std::string(sceneview::PictureX(13.5)), "14");
  EXPECT_EQ(std::string(sceneview::PictureY(-35.5)), "36");
  EXPECT_EQ(std::string(sceneview::PictureY(0.4)), "0");
  EXPECT_EQ(std::string(sceneview::PictureY(-2147483648.0)), "2147483648");
}

TEST(SvgTextTest, TextBytesBecomeXmlCharacterData) {
  testing_support::ScratchDir dir;
  const std::string path = dir.File("text.svg");
  {
    scenery::OutputFile out;
    ASSERT_TRUE(out.Create(path));
    // XML 1.0 forbids byte 01, so U+FFFD replaces it; bytes above 7F become numeric references,
    // which keeps the output ASCII.
    sceneview::WriteXmlText(out, std::string_view("a<b>&\"c\"\x01\x7f\xc9\xff", 12));
    out.EndLine();
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(testing_support::ReadBytes(path),
            "a&lt;b&gt;&amp;&quot;c&quot;&#xFFFD;\x7f&#xC9;&#xFF;\r\n");
}

// The bar is the largest 1, 2 or 5 times a power of ten within side / 4: 1230 / 4 = 307.5 gives
// 200, and 3999 / 4 = 999.75 still gives 500.
TEST(SvgTextTest, TheScaleBarTakesAQuarterOfTheViewAtMost) {
  struct Case {
    double side;
    std::int64_t metres;
  };
  const Case cases[] = {{10, 2},     {80, 20},     {1230, 200},     {2000, 500},
                        {3999, 500}, {4000, 1000}, {1e9, 200000000}};
  for (const Case& c : cases) {
    sceneview::PictureFrame frame;
    frame.side = c.side;
    EXPECT_EQ(sceneview::ScaleBarMetres(frame), c.metres) << c.side;
  }
}

}  // namespace
