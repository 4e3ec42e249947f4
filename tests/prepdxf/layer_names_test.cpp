// Layer names that the translators' reader could misread are rewritten; safe
// names pass unchanged.
#include "base/layer_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  const char* label;
  std::string source;
  std::string written;
};

class LayerNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(LayerNameTest, WrittenNameIsSafe) {
  const NameCase& c = GetParam();
  scenery::ShortText written = prepdxf::SafeLayerName(c.source);
  EXPECT_EQ(written.view(), c.written);
  EXPECT_TRUE(prepdxf::IsSafeLayerName(written));
  EXPECT_EQ(prepdxf::IsSafeLayerName(c.source), c.source == c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LayerNameTest,
    testing::Values(
        NameCase{"Key", "4", "4"}, NameCase{"Word", "APRON", "APRON"},
        NameCase{"InnerBlank", "Taxi way", "Taxi way"}, NameCase{"LeadingLine", "LINES", "_LINES"},
        NameCase{"LineTypeWord", "LINETYPE", "_LINETYPE"},
        NameCase{"LineInside", "CENTRELINE", "CENTRELINE"}, NameCase{"LowerLine", "lines", "lines"},
        NameCase{"Polyline", "MYPOLYLINES", "MYP_OLYLINES"},
        NameCase{"LwPolyline", "LWPOLYLINE", "LWP_OLYLINE"},
        NameCase{"PolylineAtStart", "POLYLINE", "P_OLYLINE"},
        NameCase{"Vertex", "VERTEXES", "V_ERTEXES"},
        NameCase{"Seqend", "A_SEQEND_B", "A_S_EQEND_B"},
        NameCase{"TwoMarkers", "VERTEXVERTEX", "V_ERTEXV_ERTEX"},
        NameCase{"LeadingBlanks", "  4", "4"}, NameCase{"LeadingTab", "\t7", "7"},
        NameCase{"TrailingBlank", "4 ", "4"}, NameCase{"BlankThenLine", " LINE", "_LINE"},
        NameCase{"ControlInside", std::string("A\rB\nC"), "A_B_C"},
        NameCase{"OnlyBlanks", "   ", "0"}, NameCase{"Empty", "", "0"},
        NameCase{"Utf8",
                 "Fl\xC3\xA4"
                 "che",
                 "Fl\xC3\xA4"
                 "che"},
        // C1 controls and bidirectional controls are characters OUT spells
        // like any other; bytes that are no UTF-8 it cannot spell.
        NameCase{"C1AndBidi",
                 "A\xC2\x85\xE2\x80\xAE"
                 "B",
                 "A\xC2\x85\xE2\x80\xAE"
                 "B"},
        NameCase{"NotUtf8",
                 "Stra\xDF"
                 "e \x9B\xC3",
                 "Stra_e __"},
        NameCase{"SurrogateBytes", "\xED\xA0\x80", "___"}),
    [](const testing::TestParamInfo<NameCase>& param) { return std::string(param.param.label); });

TEST(LayerName, LongNameIsCutAndStaysSafe) {
  std::string source(300, 'A');
  source[254] = ' ';
  scenery::ShortText written = prepdxf::SafeLayerName(source);
  EXPECT_EQ(written.view(), std::string(254, 'A'));
  EXPECT_FALSE(prepdxf::IsSafeLayerName(source));
}

TEST(LayerName, ACutNeverSplitsACharacter) {
  // 127 two-byte letters fill 254 bytes; the cut at 255 falls inside the next.
  std::string letters;
  for (int i = 0; i < 150; ++i) letters += "\xC3\xA4";
  EXPECT_EQ(prepdxf::SafeLayerName(letters).view(), letters.substr(0, 254));
  // A mark inserted before the cut pushes a character across it.
  const std::string marked = "VERTEXx" + letters.substr(0, 248);
  EXPECT_EQ(prepdxf::SafeLayerName(marked).view(), "V_ERTEXx" + letters.substr(0, 246));
  EXPECT_TRUE(prepdxf::IsSafeLayerName(prepdxf::SafeLayerName(marked)));
}

}  // namespace
