// The configuration check through the built program: the mandatory keywords
// in their order, the defaults and their warnings, an unreadable CFG file.
#include <gtest/gtest.h>

#include <ostream>

#include "runvane_run.h"

namespace runvane_test {
namespace {

// Runs the built program in a scratch folder with a small CFG file and checks the exit code, the
// console and the error text. The mandatory keywords are checked one after another and the first
// one missing ends the run, so each MissingCase supplies what is checked earlier and leaves out
// the one it is about. The tests after the table cover files that are no CFG file or cannot be
// opened or read, and then complete files whose optional keywords fall back to defaults. Exit code
// 1 goes with a "Fatal Error" line, 100 with a failed read, and 0 with a finished run.
struct MissingCase {
  const char* name;
  std::string cfg;
  std::string message;  // what follows "Fatal Error - "
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class MissingKeywordTest : public ::testing::TestWithParam<MissingCase> {};

// Anything beyond the expected line fails the test, so a run that went on to report a second
// missing keyword would be noticed.
TEST_P(MissingKeywordTest, EndsTheRunWithTheFirstMissingKeyword) {
  const MissingCase& c = GetParam();
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, c.cfg);
  EXPECT_EQ(run.exitCode, 1);
  // Only the title is on the console: the warnings about defaults must not appear before the
  // mandatory keywords have passed.
  EXPECT_EQ(run.out, ConsoleLines({TitleLine()}));
  EXPECT_EQ(run.err, "Fatal Error - " + c.message + "\n");
  // The output may not be created before the check is through, even where the CFG names it.
  EXPECT_FALSE(FileExists(dir.File("out.sca")));
}

// This and kOutput end in CR LF, so they can be joined to each other and to further keyword lines
// as they are.
const std::string kInput = "INPUT drawing.dxf\r\n";
const std::string kOutput = "OUTPUT out.sca\r\n";

// The reference keywords without the ones from `from` on.
std::string ReferenceUpTo(int count) {
  // Listed in the order in which the program checks them, which makes the first line left out the
  // one reported: a count of 3 gives DEGLAT, MINLAT and SECLAT, and the run must complain about
  // the degrees of longitude. The count may be 0 to 7, the length of this list.
  const char* lines[] = {"DEGLAT 45", "MINLAT 30", "SECLAT 15", "DEGLON 9",
                         "MINLON 12", "SECLON 5",  "HEIGHT 120"};
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(lines[i]) + "\r\n";
  return text;
}

// INPUT is checked first, then that at least one output is named, then the seven reference
// keywords. InputBeforeOutputs lacks both files and must report the input. SMOUTPUT or
// BGLCOMPOUTPUT alone satisfies the output check, so those runs get as far as the latitude. In the
// last case the INPUT line contains "excludetaxilines": the search for that word takes the whole
// line, and INPUT counts as missing although it is there.
INSTANTIATE_TEST_SUITE_P(
    CheckOrder, MissingKeywordTest,
    ::testing::Values(
        MissingCase{"OnlyCommentsAndUnknownLines",
                    Lines({"; a comment", "", "   ", "COLOUR 3", "WES"}),
                    "Input File is not specified in CFG File run.cfg"},
        MissingCase{"InputBeforeOutputs", ReferenceKeywords(),
                    "Input File is not specified in CFG File run.cfg"},
        MissingCase{"NoOutput", kInput + ReferenceKeywords(),
                    "You must choose at least one compiler format to output to! :-)"},
        MissingCase{"DegLat", kInput + kOutput, "Missing Degrees Latitude in CFG File run.cfg"},
        MissingCase{"MinLat", kInput + kOutput + ReferenceUpTo(1),
                    "Missing Minutes Latitude in CFG File run.cfg"},
        MissingCase{"SecLat", kInput + kOutput + ReferenceUpTo(2),
                    "Missing Seconds Latitude in CFG File run.cfg"},
        MissingCase{"DegLon", kInput + kOutput + ReferenceUpTo(3),
                    "Missing Degrees Longitude in CFG File run.cfg"},
        MissingCase{"MinLon", kInput + kOutput + ReferenceUpTo(4),
                    "Missing Minutes Longitude in CFG File run.cfg"},
        MissingCase{"SecLon", kInput + kOutput + ReferenceUpTo(5),
                    "Missing Seconds Longitude in CFG File run.cfg"},
        MissingCase{"Height", kInput + kOutput + ReferenceUpTo(6),
                    "Scenery Altitude is not specified in CFG File run.cfg"},
        MissingCase{"SmOutputAloneIsAnOutput", kInput + "SMOUTPUT out.sm\r\n",
                    "Missing Degrees Latitude in CFG File run.cfg"},
        MissingCase{"BglCompOutputAloneIsAnOutput", kInput + "BGLCOMPOUTPUT out.bgc\r\n",
                    "Missing Degrees Latitude in CFG File run.cfg"},
        MissingCase{"InputTakenByTheSearchIsMissing",
                    "INPUT excludetaxilines.dxf\r\n" + kOutput + ReferenceKeywords(),
                    "Input File is not specified in CFG File run.cfg"}),
    [](const ::testing::TestParamInfo<MissingCase>& param) { return param.param.name; });

// A drawing given in place of the CFG file ends as a CFG without INPUT, with
// a second line that names the mistake; a CFG file without keywords gets none.
TEST(ConfigCheckTest, ADrawingGivenAsTheCfgFileIsNamedAsSuch) {
  // Begins with a blank because the file name, as typed, is put in front of it.
  const std::string note =
      " is a DXF drawing, not a CFG file: give the CFG file that names the drawing on its INPUT "
      "line.\n";
  const std::string entities = DxfLine("1", "0", "0", "10", "0");
  // The drawings are a plain one, one that opens with a 999 comment group, and a binary one. The
  // binary text contains a NUL, so its length is passed: 18 letters and blanks, CR, LF, 1A, NUL
  // and 01 make 23, and the literal's own closing NUL is the 24th. notes.cfg mentions a .dxf file
  // and has a SECTION line, but it starts with a CFG comment and must not be taken for a drawing.
  const struct {
    const char* name;
    std::string bytes;
    bool drawing;
  } kCases[] = {
      {"airfield.dxf", DxfDrawing(entities), true},
      {"converted.dxf", Lines({"999", "converted by prepdxf"}) + DxfDrawing(entities), true},
      {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\x01", 24), true},
      {"notes.cfg", Lines({"; the drawing: airfield.dxf", "  0", "SECTION"}), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteBytes(dir.File(c.name), c.bytes);
    RunResult run = RunProgram(RUNVANE_BINARY, {c.name}, dir.path().string());
    EXPECT_EQ(run.exitCode, 1);
    // The first line is the same for all four files; the flag decides only whether the second
    // follows.
    EXPECT_EQ(run.err, "Fatal Error - Input File is not specified in CFG File " +
                           std::string(c.name) + "\n" +
                           (c.drawing ? c.name + note : std::string()));
  }
}

// The message repeats the argument with its "./" and does not reduce it to the file name. The file
// holds a comment, so it opens and the run fails at the missing INPUT.
TEST(ConfigCheckTest, CfgNameAsTyped) {
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"), Lines({"; empty"}));
  RunResult run = RunProgram(RUNVANE_BINARY, {"./run.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Input File is not specified in CFG File ./run.cfg\n");
}

TEST(ConfigCheckTest, MissingCfgFile) {
  ScratchDir dir;
  RunResult run = RunProgram(RUNVANE_BINARY, {"nothere.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, ConsoleLines({TitleLine()}));
  EXPECT_EQ(run.err, "Fatal Error - Unable to open configuration File nothere.cfg\n");
}

// On Linux a folder can be opened for reading and fails only at the first read. It must still be
// reported as a file that cannot be opened, with exit code 1, and not as the read error of the
// next test.
TEST(ConfigCheckTest, FolderIsNoCfgFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "folder.cfg");
  RunResult run = RunProgram(RUNVANE_BINARY, {"folder.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Unable to open configuration File folder.cfg\n");
}

TEST(ConfigCheckTest, UnreadableCfgFileIsARunTimeError) {
  // The memory file of a process opens, but reading its first page fails.
  ScratchDir dir;
  // The started program resolves "self" to its own process. The test needs the /proc file system
  // of Linux.
  RunResult run = RunProgram(RUNVANE_BINARY, {"/proc/self/mem"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_EQ(run.out, ConsoleLines({TitleLine()}));
  EXPECT_EQ(run.err, "Runtime error 100: disk read error reading /proc/self/mem\n");
}

// The two files and the reference keywords are given and the layers excluded, so the warnings come
// from the optional keywords alone. Only OUTPUT is named, hence a single "Processing" line.
// MaskConsole replaces the heap figure and the seconds, which change from run to run. \xC2\xB0 is
// the degree sign in UTF-8.
TEST(ConfigCheckTest, TwelveWarningsInTheOrderOfTheDefaults) {
  ScratchDir dir;
  RunResult run = RunWithCfg(
      dir, "INPUT drawing.dxf\r\nOUTPUT out.sca\r\n" + ReferenceKeywords() + AllLayersExcluded());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(MaskConsole(run.out),
            ConsoleLines({
                TitleLine(),
                "Apron Color Keyword not found in CFG, defaulting to Grey",
                "\"Apron 2\" Color Keyword not found in CFG, defaulting to Dark Grey",
                "Surface Color Keyword not found in CFG, defaulting to Grey",
                "Scale Keyword not found in CFG, defaulting to 1",
                "Taxilights Dot keyword not found in CFG, defaulting to 5",
                "Lines Color Keyword not found in CFG, defaulting to White",
                "Scenery Rotation Keyword not found in CFG, defaulting to 0\xC2\xB0",
                "Night Lines Color Keyword not found in CFG, defaulting to NightWhite",
                "Taxy Color Keyword not found in CFG, defaulting to Grey",
                "Taxy Width Keyword not found in CFG, defaulting to 20 meters",
                "Road Width Keyword not found in CFG, defaulting to 10 meters",
                "Road Color Keyword not found in CFG, defaulting to Dark Grey",
                "Exclude: TRUE",
                "Available heap : <kb> Kbytes",
                "Processing Scasm....",
                "Done!",
                "Elapsed: <s> seconds",
            }));
  // Warnings belong to the console; the error stream stays empty in a run that succeeds.
  EXPECT_EQ(run.err, "");
}

// Gives ten of the twelve keywords and leaves out ROTATION and ROADWIDTH, whose warnings must keep
// their places relative to each other.
TEST(ConfigCheckTest, OnlyTheMissingDefaultsWarn) {
  ScratchDir dir;
  RunResult run =
      RunWithCfg(dir, Lines({"INPUT drawing.dxf", "OUTPUT out.sca", "APRCOLOR 3", "APR2COLOR 1",
                             "SURCOLOR 2", "SCALE", "TLDOTS 5", "LINCOLOR 4", "NIGHTLINESCOLOR 15",
                             "TAXYCOLOR 2", "TAXYWIDTH 20", "ROADCOLOR 1"}) +
                          ReferenceKeywords() + AllLayersExcluded());
  EXPECT_EQ(run.exitCode, 0);
  // SCALE without a value is present: it gets no default and no warning.
  EXPECT_EQ(MaskConsole(run.out),
            ConsoleLines({TitleLine(),
                          "Scenery Rotation Keyword not found in CFG, defaulting to 0\xC2\xB0",
                          "Road Width Keyword not found in CFG, defaulting to 10 meters",
                          "Exclude: TRUE", "Available heap : <kb> Kbytes", "Processing Scasm....",
                          "Done!", "Elapsed: <s> seconds"}))
      << run.out;
}

}  // namespace
}  // namespace runvane_test
