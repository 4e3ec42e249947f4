// Reading the CFG file: the keyword tests, their order and their quirks.
#include "config.h"

#include <gtest/gtest.h>

#include <ostream>

#include "test_support.h"

namespace runvane {
namespace {

using testing_support::Lines;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Writes a CFG text to a scratch file, has ReadConfiguration parse it and hands back the settings
// for the tests to examine. The two tables name a setting by a pointer to member, so one test body
// serves all value keywords and another all flags. A line is put through the keyword tests in a
// fixed order and the first that matches takes it, which is why many cases use lines that two
// keywords could claim. The last tests read the whole set of keywords at once and compare the
// keyword table with what a line really fills.
ConfigSettings Read(const std::string& cfg) {
  ScratchDir dir;
  WriteBytes(dir.File("test.cfg"), cfg);
  ConfigSettings settings;
  ReadConfiguration(dir.File("test.cfg"), settings);
  return settings;
}

// A CFG text and what one setting must hold after reading it. The same text can appear in two
// cases, once for the keyword that takes the line and once for the one that loses it.
struct ValueCase {
  const char* name;
  std::string cfg;
  ConfigValue ConfigSettings::*field;
  // Tells an absent keyword from one without a value: "SCALE" alone is given with an empty value,
  // while "SCAL 2" leaves the setting not given.
  bool given;
  std::string value;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class ValueKeywordTest : public ::testing::TestWithParam<ValueCase> {};

// The value is compared exactly, so blanks at its end and the case of its letters count: "SCALE
// 2.5  " must give "2.5  ".
TEST_P(ValueKeywordTest, StoresTheRestOfTheLine) {
  const ValueCase& c = GetParam();
  // Kept in a variable because the reference below points into it.
  ConfigSettings settings = Read(c.cfg);
  const ConfigValue& got = settings.*c.field;
  EXPECT_EQ(got.given, c.given);
  EXPECT_EQ(got.value.view(), c.value);
}

using S = ConfigSettings;

// A keyword matches as a prefix, and after it only leading blanks and tabs are dropped: "SCALEX 2"
// gives "X 2". A line is cut at 255 characters, so "INPUT " leaves 249 of the 300. BGLCOMPOUTPUT
// is searched for anywhere in the line, but the value always starts after the line's first 13
// characters, the keyword's length: "INPUT BglCompOutput.dxf" loses "INPUT BglComp" and gives
// "Output.dxf". Keywords tested before a search keep their line, as SMOUTPUT and ROADTEXTURE do;
// OUTPUT, INPUT, HEADER and FOOTER come later and lose it.
INSTANTIATE_TEST_SUITE_P(
    Keywords, ValueKeywordTest,
    ::testing::Values(
        ValueCase{"LowerCaseKeyword", Lines({"apr2color 5"}), &S::apr2Color, true, "5"},
        ValueCase{"MixedCaseKeywordKeepsValueCase", Lines({"TaxyColor 3a"}), &S::taxyColor, true,
                  "3a"},
        ValueCase{"TrailingBlanksStay", Lines({"SCALE   2.5  "}), &S::scale, true, "2.5  "},
        ValueCase{"PrefixMatchKeepsTheRest", Lines({"SCALEX 2"}), &S::scale, true, "X 2"},
        ValueCase{"KeywordAloneIsAnEmptyValue", Lines({"SCALE"}), &S::scale, true, ""},
        ValueCase{"IndentedLine", Lines({"   HEIGHT 120"}), &S::height, true, "120"},
        ValueCase{"IndentedComment", Lines({"   ;HEIGHT 120"}), &S::height, false, ""},
        ValueCase{"TabBeforeValue", Lines({"HEIGHT\t 120"}), &S::height, true, "120"},
        ValueCase{"NothingButLeadingBlanksIsRemoved", Lines({"HEIGHT = \"120\""}), &S::height, true,
                  "= \"120\""},
        ValueCase{"LastOneWins", Lines({"HEIGHT 120", "HEIGHT 340"}), &S::height, true, "340"},
        ValueCase{"EmptyLastOneStillWins", Lines({"HEIGHT 120", "HEIGHT"}), &S::height, true, ""},
        ValueCase{"LoneLineFeedAndCrOnlyEndsWork", "HEIGHT 1\rSCALE 2\nDEGLAT 3", &S::degLat, true,
                  "3"},
        ValueCase{"CtrlZEndsTheFile", Lines({"HEIGHT 120", "\x1aHEIGHT 340"}), &S::height, true,
                  "120"},
        ValueCase{"BglCompSearchTakesAnOutputLine", Lines({"OUTPUT BGLCOMPOUTPUT/demo.sca"}),
                  &S::bglCompOutput, true, "POUTPUT/demo.sca"},
        ValueCase{"OutputTakenBySearchStaysAbsent", Lines({"OUTPUT BGLCOMPOUTPUT/demo.sca"}),
                  &S::output, false, ""},
        ValueCase{"BglCompSearchTakesAnInputLine", Lines({"INPUT BglCompOutput.dxf"}),
                  &S::bglCompOutput, true, "Output.dxf"},
        ValueCase{"BglCompSearchTakesAHeaderLine", Lines({"HEADER bglcompoutput.h"}),
                  &S::bglCompOutput, true, "poutput.h"},
        ValueCase{"BglCompKeyword", Lines({"BGLCOMPOUTPUT demo.bgc"}), &S::bglCompOutput, true,
                  "demo.bgc"},
        ValueCase{"BglCompSearchAnywhere", Lines({"my bglcompoutput is demo.bgc"}),
                  &S::bglCompOutput, true, "put is demo.bgc"},
        ValueCase{"EarlierTestsAreNeverSearched", Lines({"SMOUTPUT BGLCOMPOUTPUT.sm"}),
                  &S::smOutput, true, "BGLCOMPOUTPUT.sm"},
        ValueCase{"EarlierTestsLeaveBglCompAbsent", Lines({"SMOUTPUT BGLCOMPOUTPUT.sm"}),
                  &S::bglCompOutput, false, ""},
        ValueCase{"TexturePassesBeforeTheExcludeSearch",
                  Lines({"ROADTEXTURE EXCLUDETAXILINES.BMP"}), &S::roadTexture, true,
                  "EXCLUDETAXILINES.BMP"},
        ValueCase{"FooterTakenByTheExcludeSearch", Lines({"FOOTER excludetaxilines.scm"}),
                  &S::footer, false, ""},
        ValueCase{"AprBrightnessIsNotAprColor", Lines({"APRBRIGHTNESS 40"}), &S::aprBrightness,
                  true, "40"},
        ValueCase{"Apr2TextIsNotAprText", Lines({"APR2TEXT GA.BMP"}), &S::apr2Text, true, "GA.BMP"},
        ValueCase{"ShortLineFailsTheTest", Lines({"SCAL 2"}), &S::scale, false, ""},
        ValueCase{"LineIsCutAt255", Lines({"INPUT " + std::string(300, 'x')}), &S::input, true,
                  std::string(249, 'x')}),
    [](const ::testing::TestParamInfo<ValueCase>& param) { return param.param.name; });

// A flag has no value and no given mark, so the cases check only whether a line switches it on.
// The false cases matter as much as the others: they show which lines must leave the flag alone.
struct FlagCase {
  const char* name;
  std::string cfg;
  bool ConfigSettings::*flag;
  bool set;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
};

class FlagKeywordTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagKeywordTest, SetsTheFlag) {
  const FlagCase& c = GetParam();
  // The settings are a temporary that lasts to the end of this expression, long enough for the
  // flag to be read from it.
  EXPECT_EQ(Read(c.cfg).*c.flag, c.set);
}

// Flags match as prefixes too, so "southern" sets south, but "WES" is too short for WEST. What
// follows the word is ignored: "EXCLUDEROADS = no" still excludes the roads. EXCLUDETAXILINES is
// searched for anywhere, so a remark or an INPUT line containing it sets the flag, while an
// APR2TEXT line is taken by its own test first. EXCLUDETAXIS and EXCLUDETAXILINES part only at
// their last letters, and neither may set the other.
INSTANTIATE_TEST_SUITE_P(
    Keywords, FlagKeywordTest,
    ::testing::Values(
        FlagCase{"South", Lines({"SOUTH"}), &S::south, true},
        FlagCase{"Southern", Lines({"southern"}), &S::south, true},
        FlagCase{"Westward", Lines({"WESTWARD"}), &S::west, true},
        FlagCase{"ShortLine", Lines({"WES"}), &S::west, false},
        FlagCase{"EmptyLine", Lines({""}), &S::west, false},
        FlagCase{"Comment", Lines({"; WEST"}), &S::west, false},
        FlagCase{"SearchInARemark", Lines({"REMARK excludetaxilines"}), &S::excludeTaxiLines, true},
        FlagCase{"SearchTakesAFooterLine", Lines({"FOOTER excludetaxilines.scm"}),
                 &S::excludeTaxiLines, true},
        FlagCase{"SearchTakesAnInputLine", Lines({"INPUT ExcludeTaxiLines.dxf"}),
                 &S::excludeTaxiLines, true},
        FlagCase{"TaxiLinesIsNotTaxis", Lines({"EXCLUDETAXILINES"}), &S::excludeTaxis, false},
        FlagCase{"TaxisIsNotTaxiLines", Lines({"EXCLUDETAXIS"}), &S::excludeTaxiLines, false},
        FlagCase{"Taxis", Lines({"ExcludeTaxis"}), &S::excludeTaxis, true},
        FlagCase{"TextureLineIsNotSearched", Lines({"APR2TEXT excludetaxilines.bmp"}),
                 &S::excludeTaxiLines, false},
        FlagCase{"AnythingAfterAFlag", Lines({"EXCLUDEROADS = no"}), &S::excludeRoads, true}),
    [](const ::testing::TestParamInfo<FlagCase>& param) { return param.param.name; });

// ReadConfiguration clears the settings before it reads.
TEST(ReadConfigurationTest, StartsEmpty) {
  ConfigSettings settings;
  // A value and a flag are filled beforehand, and the file has no keyword that could touch them.
  // If reading only added to what is there, both would survive and the checks below would fail.
  settings.height = {"999", true};
  settings.west = true;
  ScratchDir dir;
  WriteBytes(dir.File("test.cfg"), Lines({"; nothing but a comment"}));
  ReadConfiguration(dir.File("test.cfg"), settings);
  EXPECT_FALSE(settings.height.given);
  EXPECT_TRUE(settings.height.value.empty());
  EXPECT_FALSE(settings.west);
}

TEST(ReadConfigurationTest, EveryKeywordOnItsOwnField) {
  // Each value carries the number of its line, so a value that lands in the wrong setting shows
  // where it came from. The numbers left out, such as 13 and 14, are those of the flags, which
  // have no value. With all fifty lines in one file, similar names like APRCOLOR and APR2COLOR, or
  // OUTPUT and SMOUTPUT, would overwrite each other if a test took the wrong line.
  ConfigSettings s = Read(Lines({"APRCOLOR a1",
                                 "SMHEADER a2",
                                 "SMFOOTER a3",
                                 "TAXYCOLOR a4",
                                 "SMOUTPUT a5",
                                 "DEGLAT a6",
                                 "MINLAT a7",
                                 "SECLAT a8",
                                 "DEGLON a9",
                                 "MINLON a10",
                                 "SECLON a11",
                                 "ROADCOLOR a12",
                                 "WEST",
                                 "SOUT",
                                 "SURFACEBRIGHTNESS a15",
                                 "APRBRIGHTNESS a16",
                                 "APR2BRIGHTNESS a17",
                                 "LINEBRIGHTNESS a18",
                                 "TAXIBRIGHTNESS a19",
                                 "NITELINESBRIGHTNESS a20",
                                 "ROADTEXTURE a21",
                                 "ROTATION a22",
                                 "ROADWIDTH a23",
                                 "HEIGHT a24",
                                 "TAXYWIDTH a25",
                                 "NIGHTLINESCOLOR a26",
                                 "BGLCOMPOUTPUT a27",
                                 "AIRPORTOUT a28",
                                 "LINCOLOR a29",
                                 "REFPOINT a30",
                                 "OUTPUT a31",
                                 "SCALE a32",
                                 "SURCOLOR a33",
                                 "SURTEXT a34",
                                 "TLDOTS a35",
                                 "NLDOTS a36",
                                 "HEADER a37",
                                 "EXCLUDESURFACES",
                                 "EXCLUDEROADS",
                                 "EXCLUDEAPRONS",
                                 "EXCLUDEAPRNS2",
                                 "APR2COLOR a42",
                                 "APR2TEXT a43",
                                 "APRTEXT a44",
                                 "EXCLUDETAXILINES",
                                 "EXCLUDETAXIS",
                                 "EXCLUDELINES",
                                 "EXCLUDENITELINES",
                                 "FOOTER a49",
                                 "INPUT a50"}));
  // The forty value settings; the ten flags are checked separately below.
  std::pair<ConfigValue ConfigSettings::*, std::string_view> values[] = {
      {&S::aprColor, "a1"},
      {&S::smHeader, "a2"},
      {&S::smFooter, "a3"},
      {&S::taxyColor, "a4"},
      {&S::smOutput, "a5"},
      {&S::degLat, "a6"},
      {&S::minLat, "a7"},
      {&S::secLat, "a8"},
      {&S::degLon, "a9"},
      {&S::minLon, "a10"},
      {&S::secLon, "a11"},
      {&S::roadColor, "a12"},
      {&S::surfaceBrightness, "a15"},
      {&S::aprBrightness, "a16"},
      {&S::apr2Brightness, "a17"},
      {&S::lineBrightness, "a18"},
      {&S::taxiBrightness, "a19"},
      {&S::niteLinesBrightness, "a20"},
      {&S::roadTexture, "a21"},
      {&S::rotation, "a22"},
      {&S::roadWidth, "a23"},
      {&S::height, "a24"},
      {&S::taxyWidth, "a25"},
      {&S::nightLinesColor, "a26"},
      {&S::bglCompOutput, "a27"},
      {&S::airportOut, "a28"},
      {&S::linColor, "a29"},
      {&S::refPoint, "a30"},
      {&S::output, "a31"},
      {&S::scale, "a32"},
      {&S::surColor, "a33"},
      {&S::surText, "a34"},
      {&S::tlDots, "a35"},
      {&S::nlDots, "a36"},
      {&S::header, "a37"},
      {&S::apr2Color, "a42"},
      {&S::apr2Text, "a43"},
      {&S::aprText, "a44"},
      {&S::footer, "a49"},
      {&S::input, "a50"},
  };
  for (const auto& [field, expected] : values) {
    // The brackets are needed because .given binds more tightly than the pointer to member. The
    // expected value is printed with a failure to show which keyword it was.
    EXPECT_TRUE((s.*field).given) << expected;
    EXPECT_EQ((s.*field).value.view(), expected);
  }
  // The flags start out false, so a true one proves that its own line, or one mistaken for it, was
  // recognised.
  for (bool ConfigSettings::*flag : {&S::west, &S::south, &S::excludeSurfaces, &S::excludeRoads,
                                     &S::excludeAprons, &S::excludeAprns2, &S::excludeTaxiLines,
                                     &S::excludeTaxis, &S::excludeLines, &S::excludeNiteLines}) {
    EXPECT_TRUE(s.*flag);
  }
}

// The names others read from the keyword table are those the reader tests:
// each keyword's line fills the setting the table gives for it.
TEST(KeywordTableTest, EachKeywordNamesTheSettingItsLineFills) {
  // Goes by the table itself, so a keyword added there is tested without a change here. Lines are
  // applied directly, with no file in between.
  for (const Keyword& keyword : Keywords()) {
    SCOPED_TRACE(keyword.name);
    // New for each keyword; otherwise a setting filled in an earlier round could hide a line that
    // fills nothing.
    ConfigSettings settings;
    // The same line form serves both kinds: a flag ignores the " x", and a value keyword drops the
    // blank and stores "x".
    ApplyConfigurationLine(std::string(keyword.name) + " x", settings);
    // A null flag pointer marks a keyword that takes a value; the other branch then relies on its
    // value pointer.
    if (keyword.flag != nullptr) {
      EXPECT_TRUE(settings.*keyword.flag);
      // Compares addresses, not names: the lookup must lead back to this very entry of the table.
      // A copy, or a second entry for the same setting, would fail.
      EXPECT_EQ(&KeywordOf(keyword.flag), &keyword);
    } else {
      // keyword.value is evaluated first and picks the setting; the brackets then let .value reach
      // the text inside it.
      EXPECT_EQ((settings.*keyword.value).value.view(), "x");
      EXPECT_EQ(&KeywordOf(keyword.value), &keyword);
    }
  }
}

}  // namespace
}  // namespace runvane
