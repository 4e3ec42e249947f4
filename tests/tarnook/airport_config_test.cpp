// The keyword lines of tarnook's configuration file and the colour defaults.
#include "airport_config.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "airport_test_support.h"
#include "console.h"

namespace {

using scenery::ConfigValue;
using tarnook::AirportSettings;
using tarnook::ApplyAirportConfigLine;
using tarnook_test::AirportCfg;
using tarnook_test::MaskedAirportFile;
using tarnook_test::MaskedBanner;
using tarnook_test::PolygonBlock;
using tarnook_test::RunTarnookOn;
using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::Lines;
using testing_support::ScratchDir;

// One configuration line and the field it must set. The pointer to member lets a single test body
// check whichever field a case names, and PrintTo makes a failure show the line itself.
struct LineCase {
  const char* line;
  ConfigValue AirportSettings::*field;
  const char* value;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }
};

class KeywordLine : public ::testing::TestWithParam<LineCase> {};

// Applies one line to fresh settings, then checks the named field and that no second one was
// touched.
TEST_P(KeywordLine, SetsOnlyItsField) {
  const LineCase& c = GetParam();
  AirportSettings settings;
  ApplyAirportConfigLine(c.line, settings);
  const ConfigValue& value = settings.*c.field;
  EXPECT_TRUE(value.given);
  EXPECT_EQ(value.value.view(), c.value);
  // Counting the given flags over the eight fields catches a line that sets a further field as
  // well, which the checks above would miss.
  int present = 0;
  for (auto field :
       {&AirportSettings::input, &AirportSettings::airportOut, &AirportSettings::aprText,
        &AirportSettings::aprColour, &AirportSettings::apr2Text, &AirportSettings::apr2Colour,
        &AirportSettings::surText, &AirportSettings::surColour}) {
    present += (settings.*field).given ? 1 : 0;
  }
  EXPECT_EQ(present, 1);
}

// The value is what remains after cutting as many characters as the keyword needs from the start
// of the trimmed line, not from where the keyword was found. INPUT takes 5, so "MY INPUT demo.dxf"
// loses "MY IN" and leaves "PUT demo.dxf"; AIRPORTOUT takes 11 with its blank, so
// "AIRPORTOUTx.apt" loses the x. Blanks before the value go, those after it stay.
INSTANTIATE_TEST_SUITE_P(
    AirportConfig, KeywordLine,
    ::testing::Values(LineCase{"INPUT demo.dxf", &AirportSettings::input, "demo.dxf"},
                      LineCase{"input Demo.DXF", &AirportSettings::input, "Demo.DXF"},
                      LineCase{"Input\tdemo.dxf", &AirportSettings::input, "demo.dxf"},
                      LineCase{"  \tINPUT   demo.dxf  ", &AirportSettings::input, "demo.dxf  "},
                      // The blank after AIRPORTOUT is cut with it; the rest is trimmed too.
                      LineCase{"AIRPORTOUT demo.apt", &AirportSettings::airportOut, "demo.apt"},
                      LineCase{"airportout   demo.apt", &AirportSettings::airportOut, "demo.apt"},
                      LineCase{"AIRPORTOUTx.apt", &AirportSettings::airportOut, ".apt"},
                      LineCase{"APRTEXT CONCRETE.BMP", &AirportSettings::aprText, "CONCRETE.BMP"},
                      LineCase{"APRCOLOR 4", &AirportSettings::aprColour, "4"},
                      LineCase{"APR2TEXT GRASS.BMP", &AirportSettings::apr2Text, "GRASS.BMP"},
                      LineCase{"APR2COLOR 5", &AirportSettings::apr2Colour, "5"},
                      LineCase{"SURTEXT Sand.bmp", &AirportSettings::surText, "Sand.bmp"},
                      LineCase{"SURCOLOR 10", &AirportSettings::surColour, "10"},
                      // An earlier keyword inside the value wins, and the cut is still
                      // counted from the start of the line.
                      LineCase{"APR2TEXT INPUT.BMP", &AirportSettings::input, "EXT INPUT.BMP"},
                      LineCase{"SURCOLOR apr2color", &AirportSettings::apr2Colour, "apr2color"},
                      LineCase{"MY INPUT demo.dxf", &AirportSettings::input, "PUT demo.dxf"},
                      // There is no inline comment.
                      LineCase{"APRCOLOR 4 ; grey", &AirportSettings::aprColour, "4 ; grey"},
                      // A keyword with nothing after it is present with an empty value.
                      LineCase{"APRTEXT", &AirportSettings::aprText, ""},
                      LineCase{"SURTEXT  ", &AirportSettings::surText, ""}));

// The semicolon counts even after leading blanks, and it wins over a keyword behind it. OUTPUT and
// HEIGHT are no keywords here and are passed over without an error, so a configuration may hold
// lines meant for another program.
TEST(AirportConfigLine, CommentsEmptyAndUnknownLinesAreSkipped) {
  AirportSettings settings;
  for (const char* line :
       {"  ;INPUT X", ";AIRPORTOUT y.apt", "", "   \t", "OUTPUT demo.sca", "HEIGHT 482"}) {
    ApplyAirportConfigLine(line, settings);
  }
  EXPECT_FALSE(settings.input.given);
  EXPECT_FALSE(settings.airportOut.given);
  EXPECT_FALSE(settings.aprText.given);
  EXPECT_FALSE(settings.surColour.given);
}

// Both spellings reach the same field, and the last line wins: 9 replaces 4.
TEST(AirportConfigLine, ALaterLineReplacesTheValue) {
  AirportSettings settings;
  ApplyAirportConfigLine("APRCOLOR 4", settings);
  ApplyAirportConfigLine("aprcolor 9", settings);
  EXPECT_EQ(settings.aprColour.value.view(), "9");
}

// Whether a value's line was longer than 255 characters, so that the value
// lost its end: the value of the last line of its keyword tells.
TEST(AirportConfigRead, AValueKnowsItsLineWasCut) {
  struct Case {
    const char* name;
    std::string cfg;
    ConfigValue AirportSettings::*field;
    bool cut;
  };
  const std::string longName(300, 'n');
  // The limit counts the whole line, keyword included but not its line end: "INPUT " is 6
  // characters, so 249 more make 255 and fit, while 250 make 256 and are cut. The flag belongs to
  // the value, so a later short line of the same keyword clears it and a long line of another
  // keyword leaves it alone.
  const Case cases[] = {
      {"line of 255 characters", Lines({"INPUT " + std::string(249, 'n')}), &AirportSettings::input,
       false},
      {"line of 256 characters", Lines({"INPUT " + std::string(250, 'n')}), &AirportSettings::input,
       true},
      {"line without an end", "AIRPORTOUT " + longName, &AirportSettings::airportOut, true},
      {"a later whole line", Lines({"INPUT " + longName, "INPUT site.dxf"}),
       &AirportSettings::input, false},
      {"another keyword's line", Lines({"AIRPORTOUT " + longName, "INPUT site.dxf"}),
       &AirportSettings::input, false},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    testing_support::WriteBytes(dir.File("airport.cfg"), c.cfg);
    // The inner parentheses are needed: .* binds more loosely than the dot, so without them .cut
    // would be looked up on c.field, a pointer to member.
    EXPECT_EQ((tarnook::ReadAirportConfig(dir.File("airport.cfg")).*c.field).cut, c.cut) << c.name;
  }
}

// SURCOLOR is the one colour left out, so a single warning is due. The check writes the default 10
// into the settings it was passed and keeps the given 4 and 5.
TEST(AirportConfigCheck, WarningsLeaveTheConsoleInLightGreen) {
  AirportSettings settings;
  ApplyAirportConfigLine("INPUT a.dxf", settings);
  ApplyAirportConfigLine("AIRPORTOUT a.apt", settings);
  ApplyAirportConfigLine("APRCOLOR 4", settings);
  ApplyAirportConfigLine("APR2COLOR 5", settings);
  // Starting from white shows that the light green seen afterwards was set by the check and not
  // left from before.
  scenery::console::SetTextColour(scenery::kWhite);
  tarnook::CheckAirportConfig(settings, "a.cfg");
  // "Working..." follows in the colour of the last warning.
  EXPECT_EQ(scenery::console::CurrentTextColour(), scenery::kLightGreen);
  EXPECT_EQ(settings.surColour.value.view(), "10");
  EXPECT_EQ(settings.aprColour.value.view(), "4");
  EXPECT_EQ(settings.apr2Colour.value.view(), "5");
  // The text colour outlives this test, so it is put back for whatever prints next.
  scenery::console::SetTextColour(scenery::kLightGrey);
}

// The whole program: warnings in the order surface, apron, second apron, in
// light green, and the three default colours in the Airport file.
TEST(AirportConfigRun, MissingColoursAreDefaultedWithWarnings) {
  ScratchDir dir;
  // The drawing holds the polylines in the order 2, 1, 4, the reverse of the expected blocks, so
  // the test also shows that the file is ordered by group (apron, second apron, surface) and not
  // by place in the drawing.
  std::string dxf = DxfDrawing(DxfPolyline("2", {{"1", "2"}}) + DxfPolyline("1", {{"3", "4"}}) +
                               DxfPolyline("4", {{"5", "6"}}));
  auto run = RunTarnookOn(dir, AirportCfg({}), dxf);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::string(tarnook_test::kColourWarnings) + "Working...\nDone!\n");
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner() +
                                        PolygonBlock(1, "6", "-Couleur = 2", {{5, 6}}) +
                                        PolygonBlock(2, "5", "-Couleur = 3", {{3, 4}}) +
                                        PolygonBlock(3, "7", "-Couleur = 10", {{1, 2}}));
}

TEST(AirportConfigRun, OnlyTheMissingColoursAreWarnedAbout) {
  ScratchDir dir;
  // The one extra line gives the second apron's colour, so its warning must be absent while the
  // other two keep their order. A drawing without entities is no error: the run ends with 0 and
  // the file holds the banner alone.
  auto run = RunTarnookOn(dir, AirportCfg({"apr2color 5"}), DxfDrawing(""));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "Surface Color not specified, defaulting to Yellow\n"
            "Apron Color not specified, defaulting to Grey\n"
            "Working...\nDone!\n");
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner());
}

// Keywords in any case, a commented-out keyword, an earlier keyword found in
// a later line's value, and a colour keyword with an empty value.
TEST(AirportConfigRun, KeywordQuirksReachTheAirportFile) {
  ScratchDir dir;
  // The INPUT line after the texture line is essential: keywords are applied in order, and without
  // it the run would look for a drawing called "EXT XINPUT.BMP".
  std::string cfg = testing_support::Lines({
      "; tarnook test",
      "  ;INPUT missing.dxf",
      "input drawing.dxf",
      "AirportOut out.apt",
      "AprColor 12",
      "apr2color 5",
      "APR2TEXT XINPUT.BMP",  // taken as INPUT "EXT XINPUT.BMP" and then replaced
      "INPUT drawing.dxf",
      "SURCOLOR",
  });
  std::string dxf = DxfDrawing(DxfPolyline("4", {{"1", "1"}}) + DxfPolyline("1", {{"2", "2"}}) +
                               DxfPolyline("2", {{"3", "3"}}));
  auto run = RunTarnookOn(dir, cfg, dxf);
  EXPECT_EQ(run.exitCode, 0);
  // No warning appears although SURCOLOR has no value: a colour counts as given once its keyword
  // is present, so the default 10 is not filled in and the third block below ends after "-Couleur
  // = ".
  EXPECT_EQ(run.out, "Working...\nDone!\n");
  // The second block shows colour 5 and no texture, because the APR2TEXT line went to INPUT and
  // never set the texture.
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner() +
                                        PolygonBlock(1, "6", "-Couleur = 12", {{1, 1}}) +
                                        PolygonBlock(2, "5", "-Couleur = 5", {{2, 2}}) +
                                        PolygonBlock(3, "7", "-Couleur = ", {{3, 3}}));
}

// AirportCfg puts INPUT drawing.dxf first, so the extra line comes later and replaces that name.
// The drawing is in the folder, yet the run stops with exit code 8, since no file has the name
// left after the cut.
TEST(AirportConfigRun, AKeywordInALaterValueMisleadsTheRun) {
  ScratchDir dir;
  // The texture line names INPUT.BMP, so INPUT becomes "EXT INPUT.BMP".
  auto run = RunTarnookOn(dir, AirportCfg({"APR2TEXT INPUT.BMP"}), DxfDrawing(""));
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.err, "Fatal Error (004): Unable to open Input File EXT INPUT.BMP\n");
}

}  // namespace
