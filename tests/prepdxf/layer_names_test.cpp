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
  // The cut at 255 falls inside the two-byte letter after 254 digits.
  const std::string sixes(254, '6');
  EXPECT_EQ(prepdxf::SafeLayerName(sixes + "\xC3\xA4").view(), sixes);
}

TEST(LayerName, TheNameFitsTheReadersLineAsOutSpellsIt) {
  // OUT spells each letter beyond ASCII in seven characters (one beyond
  // U+FFFF in fourteen), and the translators' reader ends a line at 255: a
  // name of 65 such letters read back as another layer.
  std::string umlauts;
  for (int i = 0; i < 150; ++i) umlauts += "\xC3\xBF";
  EXPECT_FALSE(prepdxf::IsSafeLayerName("5" + umlauts.substr(0, 130)));
  // 1 + 36 x 7 = 253; a 37th letter would end at 260.
  EXPECT_EQ(prepdxf::SafeLayerName("5" + umlauts).view(), "5" + umlauts.substr(0, 72));
  EXPECT_TRUE(prepdxf::IsSafeLayerName("5" + umlauts.substr(0, 72)));
  // A mark inserted in front counts too: 8 + 35 x 7 = 253.
  EXPECT_EQ(prepdxf::SafeLayerName("VERTEXx" + umlauts).view(), "V_ERTEXx" + umlauts.substr(0, 70));
  // 18 letters beyond U+FFFF take 252; the 19th does not fit.
  std::string beyond;
  for (int i = 0; i < 19; ++i) beyond += "\xF0\x9F\x9B\xAB";
  EXPECT_EQ(prepdxf::SafeLayerName(beyond).view(), beyond.substr(0, 72));
  // A cut that leaves a blank at the end takes it too.
  EXPECT_EQ(prepdxf::SafeLayerName(std::string(250, 'R') + " \xC3\xA4").view(),
            std::string(250, 'R'));
}

}  // namespace
