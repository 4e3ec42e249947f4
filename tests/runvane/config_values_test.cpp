// CFG values that the output syntaxes cannot take: each one a layer writes
// gets a warning on stderr, and every output still carries it exactly as
// before, as given or as the Scenery Maker syntax converts it.
#include <gtest/gtest.h>

#include <ostream>

#include "runvane_run.h"

namespace runvane_test {
namespace {

// Runs the built program on configurations holding odd colour, width and brightness values, and
// checks its stderr and the files it writes. Each ValueCase pairs extra configuration lines with
// the exact stderr text and one fragment for each output. The parametrised test turns a case into
// a single run with all three outputs enabled, and a plain test at the end repeats the run with
// one output at a time, because the end of the warning depends on that. Both go through
// RunQuietly, which fills a scratch folder before it starts the program there.
struct ValueCase {
  // Becomes part of the test's name, so it has to be unique among the cases and hold letters and
  // digits only.
  const char* name;
  std::vector<std::string> lines;  // after the complete configuration, so they win
  // Compared with the whole of stderr, so an empty string means the run must stay silent.
  std::string warnings;            // on stderr
  // A statement of each output as it carries the value: SCASM, Scenery Maker, BglComp.
  std::string scasm;
  // May span several lines joined by CRLF, and need not show the same layer as its neighbours:
  // DecimalWidths looks at the road here and at the taxiway in the BglComp text.
  std::string sceneryMaker;
  std::string bglComp;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of
  // dumping the object's bytes.
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class ConfigValueTest : public ::testing::TestWithParam<ValueCase> {};

// One entity of each layer whose values the cases give.
std::string Drawing() {
  // The expected statements depend on these start points: the line with key 1 starts at 0,0 and
  // shows up in TaxiMoveTo, the one with key 3 starts at 0,20 and gives RoadMoveTo its last
  // coordinate, 20.
  return DxfDrawing(DxfPolyline("4", {{"0", "0"}, {"10", "0"}, {"10", "10"}}) +
                    DxfLine("4", "0", "0", "5", "5") + DxfLine("1", "0", "0", "50", "0") +
                    DxfLine("3", "0", "20", "50", "20") + DxfLine("5", "0", "40", "50", "40"));
}

// A run on run.cfg and the drawing without the completion signal's wait.
RunResult RunQuietly(const ScratchDir& dir, const std::string& cfg) {
  WriteBytes(dir.File("run.cfg"), cfg);
  WriteBytes(dir.File("drawing.dxf"), Drawing());
  // The CFG names its outputs without a folder and the tests read them back from this one, so the
  // run has to take place in it.
  return RunProgram(RUNVANE_BINARY, {"--no-signal", "run.cfg"}, dir.path().string());
}

TEST_P(ConfigValueTest, WarnsAndWritesTheValueAsBefore) {
  const ValueCase& c = GetParam();
  ScratchDir dir;
  std::string extra;
  // The line end follows the text directly, so a trailing blank stays in the value: "LINCOLOR 5 "
  // is reported as "5 ".
  for (const std::string& line : c.lines) extra += line + "\r\n";
  RunResult run = RunQuietly(
      dir, CompleteCfg("OUTPUT out.sca\r\nSMOUTPUT out.sm\r\nBGLCOMPOUTPUT out.bgc\r\n", extra));
  // A warning neither stops the run nor changes its exit code.
  EXPECT_EQ(run.exitCode, 0);
  // Full equality also pins the number of warnings and their order.
  EXPECT_EQ(run.err, c.warnings);
  EXPECT_EQ(run.out.find("Warning"), std::string::npos);
  // The line ends on both sides force a match on complete lines, so trailing blanks count, as in "
  // SurfaceColor( 5  F0 )" style fragments where the value brings its own blank.
  EXPECT_NE(ReadBytes(dir.File("out.sca")).find("\r\n" + c.scasm + "\r\n"), std::string::npos);
  EXPECT_NE(ReadBytes(dir.File("out.sm")).find("\r\n" + c.sceneryMaker + "\r\n"),
            std::string::npos);
  EXPECT_NE(ReadBytes(dir.File("out.bgc")).find("\r\n" + c.bglComp + "\r\n"), std::string::npos);
}

const std::string kNotAColour =
    " is not a colour code (0 to 9, A to F, 11 to 16); written as given, and as Red in the "
    "Scenery Maker output\n";
// No Scenery Maker part here, since that output takes the width text unconverted too.
const std::string kNotAWidth =
    " is not a width in metres (a decimal number above 0); written as given\n";
// Stops before the number, which each case adds. The expected intensities fit value * 65536 / 100
// with the fraction dropped and 16 bits kept: 99 gives 64880, 100 gives 65536 and wraps to 0, -1
// gives -655 and wraps to 64881. Text such as "80 " or an empty value gives 0.
const std::string kNotABrightness =
    " is not a brightness (a whole number from 0 to 99); written as given, and as ";

// Widths stand right-aligned in six columns in the SCASM and BglComp statements, a trailing blank
// included, so ".5 " follows three blanks. Colour 10 is refused because the codes pass from 9 to
// the letters and then to 11, while "0a" passes despite its leading zero and small letter.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigValueTest,
    ::testing::Values(
        ValueCase{"ColourOutsideTheTable",
                  {"APRCOLOR Z"},
                  "Warning: APRCOLOR \"Z\"" + kNotAColour,
                  "  SurfaceColor( Z F0  )",
                  "SurfaceColour (Red)",
                  "  SurfaceColor Z F0  "},
        ValueCase{"ColourTenIsNotInTheTable",
                  {"ROADCOLOR 10"},
                  "Warning: ROADCOLOR \"10\"" + kNotAColour,
                  "  SurfaceColor( 10 F0  )",
                  "  SurfaceColour (Red)\r\n    RoadMoveTo( 10,          0,  0,        20 )",
                  "  SurfaceColor 10 F0"},
        ValueCase{"ColourWithATrailingBlank",
                  {"LINCOLOR 5 "},
                  "Warning: LINCOLOR \"5 \"" + kNotAColour,
                  "  LineColor( 5  F0 )",
                  "  LineColour (Red)",
                  "  LineColor 5   F0"},
        ValueCase{"ColourWithALeadingZero",
                  {"APRCOLOR 0a"},
                  "",
                  "  SurfaceColor( 0a F0  )",
                  "SurfaceColour (SandDark)",
                  "  SurfaceColor 0a F0  "},
        ValueCase{"WidthThatIsNoNumber",
                  {"TAXYWIDTH wide"},
                  "Warning: TAXYWIDTH \"wide\"" + kNotAWidth,
                  "  TaxiMoveTo(  wide         0         0         0 )",
                  "    TaxiWayMoveTo(   wide,          0,       0,         0 )",
                  "  TaxiMoveTo         0         0         0  wide"},
        ValueCase{"NegativeWidth",
                  {"ROADWIDTH -5"},
                  "Warning: ROADWIDTH \"-5\"" + kNotAWidth,
                  "  RoadMoveTo(    -5         0         0        20 )",
                  "    RoadMoveTo( -5,          0,  0,        20 )",
                  "  RoadMoveTo         0         0        20    -5"},
        ValueCase{"ZeroWidth",
                  {"ROADWIDTH 0.00"},
                  "Warning: ROADWIDTH \"0.00\"" + kNotAWidth,
                  "  RoadMoveTo(  0.00         0         0        20 )",
                  "    RoadMoveTo( 0.00,          0,  0,        20 )",
                  "  RoadMoveTo         0         0        20  0.00"},
        // Decimals, a bare fraction and a trailing blank are widths.
        ValueCase{"DecimalWidths",
                  {"TAXYWIDTH 12.5", "ROADWIDTH .5 "},
                  "",
                  "  RoadMoveTo(   .5          0         0        20 )",
                  "    RoadMoveTo( .5 ,          0,  0,        20 )",
                  "  TaxiMoveTo         0         0         0  12.5"},
        // The Scenery Maker scale turns 100 into 0.
        ValueCase{
            "BrightnessOfAHundred",
            {"APRBRIGHTNESS 100"},
            "Warning: APRBRIGHTNESS \"100\"" + kNotABrightness + "0 in the Scenery Maker output\n",
            "  BrightNess( 100 )",
            "  Intensity( 0 )",
            "  Brightness 100"},
        ValueCase{"BrightnessOfNinetyNine",
                  {"APRBRIGHTNESS 99"},
                  "",
                  "  BrightNess( 99 )",
                  "  Intensity( 64880 )",
                  "  Brightness 99"},
        ValueCase{"NegativeBrightness",
                  {"TAXIBRIGHTNESS -1"},
                  "Warning: TAXIBRIGHTNESS \"-1\"" + kNotABrightness +
                      "64881 in the Scenery Maker output\n",
                  "  BrightNess( -1 )",
                  "  Intensity( 64881 )",
                  "  Brightness -1"},
        ValueCase{
            "BrightnessWithATrailingBlank",
            {"LINEBRIGHTNESS 80 "},
            "Warning: LINEBRIGHTNESS \"80 \"" + kNotABrightness + "0 in the Scenery Maker output\n",
            "  BrightNess( 80  )",
            "  Intensity( 0 )",
            "  Brightness 80 "},
        ValueCase{
            "EmptyBrightness",
            {"APRBRIGHTNESS"},
            "Warning: APRBRIGHTNESS \"\"" + kNotABrightness + "0 in the Scenery Maker output\n",
            "  BrightNess(  )",
            "  Intensity( 0 )",
            "  Brightness "},
        // In the order of the keyword table, whatever the order of the lines.
        ValueCase{
            "SeveralInTheKeywordOrder",
            {"TAXYWIDTH wide", "APRCOLOR Z"},
            "Warning: APRCOLOR \"Z\"" + kNotAColour + "Warning: TAXYWIDTH \"wide\"" + kNotAWidth,
            "  SurfaceColor( Z F0  )",
            "SurfaceColour (Red)",
            "  TaxiMoveTo         0         0         0  wide"},
        // Outside text shows in its printable form.
        ValueCase{"ColourWithAControl",
                  {"APRCOLOR 3\x1b[2J"},
                  "Warning: APRCOLOR \"3\\U+001B[2J\"" + kNotAColour,
                  "  SurfaceColor( 3\x1b[2J F0  )",
                  "SurfaceColour (Red)",
                  "  SurfaceColor 3\x1b[2J F0  "},
        // The values of a layer left out are written nowhere.
        ValueCase{"ExcludedLayer",
                  {"ROADCOLOR Z", "ROADWIDTH wide", "EXCLUDEROADS", "APRCOLOR 3"},
                  "",
                  "  SurfaceColor( 3 F0  )",
                  "SurfaceColour (LightGrey)",
                  "  SurfaceColor 3 F0  "}),
    [](const ::testing::TestParamInfo<ValueCase>& param) { return param.param.name; });

// What the warning says the outputs make of the value follows the outputs
// the CFG enables.
TEST(ConfigValueTest, TheWarningNamesWhatTheEnabledOutputsWrite) {
  const struct {
    // Pasted into the configuration as it stands, so it carries its own line end.
    const char* outputs;
    // With Scenery Maker alone nothing is written as given, so only the conversion is named; the
    // parametrised cases enable all three outputs and expect both halves.
    const char* writtenAs;
  } kCases[] = {
      {"OUTPUT out.sca\r\n", "written as given"},
      {"BGLCOMPOUTPUT out.bgc\r\n", "written as given"},
      {"SMOUTPUT out.sm\r\n", "written as Red in the Scenery Maker output"},
  };
  for (const auto& c : kCases) {
    // The cases share one test, so this tells which one failed.
    SCOPED_TRACE(c.outputs);
    // A new folder for each pass keeps one run's files away from the next.
    ScratchDir dir;
    RunResult run = RunQuietly(dir, CompleteCfg(c.outputs, "SURCOLOR X\r\n"));
    EXPECT_EQ(run.exitCode, 0);
    // Spelled out because kNotAColour has the ending for all three outputs built in.
    EXPECT_EQ(run.err, std::string("Warning: SURCOLOR \"X\" is not a colour code (0 to 9, A to F, "
                                   "11 to 16); ") +
                           c.writtenAs + "\n");
  }
}

}  // namespace
}  // namespace runvane_test
