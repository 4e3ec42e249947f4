// How a run of tarnook ends when it cannot go on: the usage lines, the coded
// fatal-error lines with exit code 8, and the run-time errors of the files.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "airport_messages.h"
#include "airport_test_support.h"
#include "dxf_reader.h"
#include "output_file.h"
#include "polygon_export.h"

namespace {

using tarnook_test::AirportCfg;
using tarnook_test::MaskedAirportFile;
using tarnook_test::MaskedBanner;
using tarnook_test::PolygonBlock;
using tarnook_test::RunTarnookOn;
using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::FileExists;
using testing_support::Lines;
using testing_support::RunProgram;
using testing_support::ScratchDir;

const std::string kColours = Lines({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});

TEST(AirportUsage, NoArgumentShowsTheUsageLinesAndSucceeds) {
  ScratchDir dir;
  auto run = RunProgram(TARNOOK_BINARY, {}, dir.path().string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Tarnook Version 1.5b\nDxf to Airport Interface\nUsage:  TARNOOK CFGFILE\n");
  EXPECT_EQ(run.err, "");
}

// Asking for help or the version reads no configuration; any other argument
// names one.
TEST(AirportUsage, HelpAndVersionReadNoConfiguration) {
  const std::string usage =
      "Tarnook Version 1.5b\nDxf to Airport Interface\nUsage:  TARNOOK CFGFILE\n"
      "        TARNOOK --no-signal CFGFILE   (a batch run: no tones, no waiting)\n";
  for (const auto& [argument, out] :
       {std::pair{"--help", usage}, std::pair{"-h", usage},
        std::pair{"--version", std::string("Tarnook Version 1.5b\n")}}) {
    ScratchDir dir;
    auto run = RunProgram(TARNOOK_BINARY, {argument}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << argument;
    EXPECT_EQ(run.out, out) << argument;
    EXPECT_EQ(run.err, "") << argument;
  }
  ScratchDir dir;
  auto run = RunProgram(TARNOOK_BINARY, {"--helps"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.err, "Fatal Error (001): Unable to open configuration File --helps\n");
}

TEST(AirportFatal, MissingConfigurationFileIs001) {
  ScratchDir dir;
  auto run = RunProgram(TARNOOK_BINARY, {"nothere.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Fatal Error (001): Unable to open configuration File nothere.cfg\n");
}

struct FatalCase {
  const char* name;
  std::string cfg;
  const char* out;  // console lines before the fatal one
  std::string err;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }
};

class AirportFatalCase : public ::testing::TestWithParam<FatalCase> {};

TEST_P(AirportFatalCase, EndsWithItsCodeAndExitCode8) {
  const FatalCase& c = GetParam();
  ScratchDir dir;
  auto run = RunTarnookOn(dir, c.cfg, DxfDrawing(DxfPolyline("4", {{"1", "2"}})));
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_FALSE(FileExists(dir.File("out.apt")));
}

INSTANTIATE_TEST_SUITE_P(
    AirportFatal, AirportFatalCase,
    ::testing::Values(
        FatalCase{"NoInput", Lines({"AIRPORTOUT out.apt"}) + kColours, "",
                  "Fatal Error (002): Input DXF File not specified in this CFG File\n"},
        // INPUT is tested first, and before the colour warnings.
        FatalCase{"Empty", "", "",
                  "Fatal Error (002): Input DXF File not specified in this CFG File\n"},
        FatalCase{"NoAirportOut", Lines({"INPUT drawing.dxf"}), "",
                  "Fatal Error (003): Output File not specified in this CFG File\n"},
        FatalCase{"CommentedOut", Lines({"INPUT drawing.dxf", " ; AIRPORTOUT out.apt"}) + kColours,
                  "", "Fatal Error (003): Output File not specified in this CFG File\n"},
        FatalCase{"MissingDrawing", Lines({"INPUT nothere.dxf", "AIRPORTOUT out.apt"}),
                  "Surface Color not specified, defaulting to Yellow\n"
                  "Apron Color not specified, defaulting to Grey\n"
                  "Apron 2 Color not specified, defaulting to Light Grey\n",
                  "Fatal Error (004): Unable to open Input File nothere.dxf\n"},
        FatalCase{"DrawingIsAFolder", Lines({"INPUT .", "AIRPORTOUT out.apt"}) + kColours, "",
                  "Fatal Error (004): Unable to open Input File .\n"},
        FatalCase{"NoOutputFolder",
                  Lines({"INPUT drawing.dxf", "AIRPORTOUT nodir/out.apt"}) + kColours, "",
                  "Fatal Error (005): Unable to open Output File nodir/out.apt\n" +
                      testing_support::MissingFolderReason()},
        FatalCase{"OutputIsTheCfgFile",
                  Lines({"INPUT drawing.dxf", "AIRPORTOUT airport.cfg"}) + kColours, "",
                  "Fatal Error (005): Unable to open Output File airport.cfg\n"
                  "AIRPORTOUT leads to the CFG file itself, which the run reads and never "
                  "replaces.\n"},
        // Names from the CFG file in their printable form: controls that would
        // set the terminal's title and clear it, a C1 control, a right-to-left
        // override and bytes that are not UTF-8.
        FatalCase{"DrawingNameWithControls",
                  Lines({"INPUT a\x1b]0;owned\a\x1b[2J.dxf", "AIRPORTOUT out.apt"}) + kColours, "",
                  "Fatal Error (004): Unable to open Input File "
                  "a\\U+001B]0;owned\\U+0007\\U+001B[2J.dxf\n"},
        FatalCase{"OutputNameWithControls",
                  Lines({"INPUT drawing.dxf",
                         "AIRPORTOUT nodir/\xC2\x9B"
                         "2J\xE2\x80\xAEtpa.\x9b\xff"}) +
                      kColours,
                  "",
                  "Fatal Error (005): Unable to open Output File "
                  "nodir/\\U+009B2J\\U+202Etpa.\\x9B\\xFF\n" +
                      testing_support::MissingFolderReason()}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A coordinate that cannot be written stops the run with 009, naming its line
// and text; the Airport file keeps everything up to the vertex before it.
struct BadNumberCase {
  const char* name;
  const char* number;
  const char* shown = nullptr;  // the number as the message shows it, when not as written
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const BadNumberCase& c, std::ostream* os) { *os << c.name; }
};

class AirportBadNumber : public ::testing::TestWithParam<BadNumberCase> {};

TEST_P(AirportBadNumber, Is009AndKeepsWhatWasWritten) {
  ScratchDir dir;
  std::string dxf =
      DxfDrawing(DxfPolyline("4", {{"1", "2"}}) +
                 DxfPolyline("4", {{"3", "4"}, {"5", GetParam().number}, {"7", "8"}}) +
                 DxfPolyline("2", {{"9", "9"}}));
  auto run = RunTarnookOn(dir, AirportCfg({}) + kColours, dxf);
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.out, "Working...\n");
  // The Y of the second vertex of the second polyline.
  const char* shown = GetParam().shown != nullptr ? GetParam().shown : GetParam().number;
  EXPECT_EQ(run.err, std::string("Fatal Error (009): Invalid number in Input File drawing.dxf at "
                                 "line 76: ") +
                         shown + "\n");
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner() +
                                        PolygonBlock(1, "6", "-Couleur = 2", {{1, 2}}) +
                                        PolygonBlock(2, "6", "-Couleur = 2", {{3, 4}}));
}

INSTANTIATE_TEST_SUITE_P(
    AirportFatal, AirportBadNumber,
    ::testing::Values(BadNumberCase{"Comma", "12,5"}, BadNumberCase{"Letters", "abc"},
                      BadNumberCase{"PastInt32", "2147483647.5"}, BadNumberCase{"Huge", "1e300"},
                      BadNumberCase{"BeyondDouble", "1e999"},
                      BadNumberCase{"Controls", "5\x7f\xC2\x85\xE2\x81\xA6\x85",
                                    "5\\U+007F\\U+0085\\U+2066\\x85"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A drawing given in place of the CFG file ends with 002 and a second line
// that names the mistake.
TEST(AirportFatal, ADrawingGivenAsTheCfgFileIsNamedAsSuch) {
  ScratchDir dir;
  testing_support::WriteBytes(dir.File("airfield.dxf"),
                              Lines({"999", "converted by prepdxf"}) +
                                  DxfDrawing(DxfPolyline("4", {{"1", "2"}, {"3", "4"}})));
  auto run = RunProgram(TARNOOK_BINARY, {"airfield.dxf"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.err,
            "Fatal Error (002): Input DXF File not specified in this CFG File\n"
            "airfield.dxf is a DXF drawing, not a CFG file: give the CFG file that names the "
            "drawing on its INPUT line.\n");
}

TEST(AirportFatal, AnAirportFileNamingTheDrawingIs005AndLeavesTheDrawingAlone) {
  ScratchDir dir;
  const std::string drawing = DxfDrawing(DxfPolyline("4", {{"1", "2"}}));
  auto run = RunTarnookOn(dir, Lines({"INPUT drawing.dxf", "AIRPORTOUT ./drawing.dxf"}) + kColours,
                          drawing);
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.err,
            "Fatal Error (005): Unable to open Output File ./drawing.dxf\n"
            "AIRPORTOUT leads to the drawing that INPUT names, which the run reads and never "
            "replaces.\n");
  EXPECT_EQ(testing_support::ReadBytes(dir.File("drawing.dxf")), drawing);
}

// "full" is a device of our own (POSIX): a disk that is always full.
#ifndef _WIN32
// A final write that fails when the file is closed is the close failure 008.
TEST(AirportFatal, AFailingCloseIs008) {
  ScratchDir dir;
  if (!testing_support::MakeFullDevice(dir.File("full"))) GTEST_SKIP() << "no device nodes here";
  std::string cfg = Lines({"INPUT drawing.dxf", "AIRPORTOUT full"}) + kColours;
  auto run = RunTarnookOn(dir, cfg, DxfDrawing(DxfPolyline("4", {{"1", "2"}})));
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.out, "Working...\n");
  EXPECT_EQ(run.err, "Fatal Error (008): Unable to close Output File full\n");
}
#endif  // _WIN32

// The rewind failure cannot be timed from outside a run: the drawing is
// removed between opening it and exporting a group.
TEST(AirportFatalDeathTest, ADrawingThatCannotBeReopenedIs006) {
  ScratchDir dir;
  testing_support::WriteBytes(dir.File("drawing.dxf"), DxfDrawing(DxfPolyline("4", {{"1", "2"}})));
  scenery::DxfReader dxf;
  ASSERT_TRUE(dxf.Open(dir.File("drawing.dxf")));
  std::filesystem::remove(dir.File("drawing.dxf"));
  scenery::OutputFile airport;
  ASSERT_TRUE(airport.Create(dir.File("out.apt")));
  tarnook::AirportExport run{dxf, airport, "drawing.dxf"};
  EXPECT_EXIT(tarnook::ExportPolygons(run, false, "", "4", "2", "6"), ::testing::ExitedWithCode(8),
              "^Fatal Error \\(006\\): Unable to open Input File drawing.dxf\n$");
  ASSERT_TRUE(airport.Close());
  EXPECT_EQ(testing_support::ReadBytes(dir.File("out.apt")), "");
}

// Failures without a message of their own are run-time errors.
#ifndef _WIN32
TEST(AirportRunTimeError, AWriteFailingBeforeTheCloseIs101) {
  ScratchDir dir;
  if (!testing_support::MakeFullDevice(dir.File("full"))) GTEST_SKIP() << "no device nodes here";
  // Far more than the output buffer holds, so a write fails during the export.
  std::vector<std::pair<std::string, std::string>> vertices(5000, {"123456", "654321"});
  std::string cfg = Lines({"INPUT drawing.dxf", "AIRPORTOUT full"}) + kColours;
  auto run = RunTarnookOn(dir, cfg, DxfDrawing(DxfPolyline("4", vertices)));
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.out, "Working...\n");
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing full\n");
}
#endif  // _WIN32

TEST(AirportRunTimeError, AnUnreadableDrawingIs100) {
  ScratchDir dir;
  // Reading a process's memory at offset 0 fails with an input/output error.
  std::string cfg = Lines({"INPUT /proc/self/mem", "AIRPORTOUT out.apt"}) + kColours;
  auto run = RunTarnookOn(dir, cfg, "");
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_EQ(run.out, "Working...\n");
  EXPECT_EQ(run.err, "Runtime error 100: disk read error reading /proc/self/mem\n");
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner());
}

TEST(AirportRunTimeError, AnUnreadableConfigurationIs100) {
  ScratchDir dir;
  auto run = RunProgram(TARNOOK_BINARY, {"/proc/self/mem"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_EQ(run.err, "Runtime error 100: disk read error reading /proc/self/mem\n");
}

}  // namespace
