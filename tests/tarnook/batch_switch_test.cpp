// The completion signal as the speaker hears it, in the test build whose
// speaker writes each tone and silence to the console: two tones before
// "Done!", none of them (and no delay) after --no-signal. Every other line
// and the Airport file stay; a fatal error sounds nothing either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "airport_test_support.h"

namespace tarnook_test {
namespace {

using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::WriteBytes;

const std::string kColours = testing_support::Lines({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});

struct SignalCase {
  const char* name;
  std::vector<std::string> args;
  bool drawingGiven;
  int exitCode;
  std::string out;
  std::string err;
  friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class HeardSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(HeardSignalTest, SoundsOnlyWithoutTheSwitch) {
  const SignalCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("airport.cfg"), AirportCfg({kColours}));
  if (c.drawingGiven) {
    WriteBytes(dir.File("drawing.dxf"),
               DxfDrawing(DxfPolyline("4", {{"1", "2"}, {"3", "4"}, {"5", "0"}})));
  }
  RunResult run = RunProgram(TARNOOK_HEARD_BINARY, c.args, dir.path().string());
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  if (c.exitCode != 0) return;
  EXPECT_EQ(MaskedAirportFile(dir),
            MaskedBanner() + PolygonBlock(1, "6", "-Couleur = 2", {{1, 2}, {3, 4}, {5, 0}}));
}

const std::string kTones = "[tone 700 Hz, 200 ms]\n[tone 1400 Hz, 200 ms]\n[silence]\n";
const std::string kNoDrawing = "Fatal Error (004): Unable to open Input File drawing.dxf\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, HeardSignalTest,
    ::testing::Values(
        SignalCase{"Complete", {"airport.cfg"}, true, 0, "Working...\n" + kTones + "Done!\n", ""},
        SignalCase{
            "CompleteBatch", {"--no-signal", "airport.cfg"}, true, 0, "Working...\nDone!\n", ""},
        SignalCase{"Fatal", {"airport.cfg"}, false, 8, "", kNoDrawing},
        SignalCase{"FatalBatch", {"--no-signal", "airport.cfg"}, false, 8, "", kNoDrawing},
        // Only the first argument is the switch; any other is the CFG name.
        SignalCase{"SwitchAsTheCfgName",
                   {"airport.cfg", "--no-signal"},
                   true,
                   0,
                   "Working...\n" + kTones + "Done!\n",
                   ""},
        SignalCase{"SwitchTwice",
                   {"--no-signal", "--no-signal", "airport.cfg"},
                   true,
                   8,
                   "",
                   "Fatal Error (001): Unable to open configuration File --no-signal\n"}),
    [](const ::testing::TestParamInfo<SignalCase>& param) { return param.param.name; });

// After the switch the help is the usage lines with the switch's line, as
// without it; the switch alone is no CFG name, so the usage lines are shown
// as without any argument.
TEST(BatchSwitchTest, HelpNamesTheSwitch) {
  const std::string usage =
      "Tarnook Version 1.5b\nDxf to Airport Interface\nUsage:  TARNOOK CFGFILE\n";
  const std::string help =
      usage + "        TARNOOK --no-signal CFGFILE   (a batch run: no tones, no waiting)\n";
  for (const auto& [args, out] : {std::pair{std::vector<std::string>{"--no-signal", "-h"}, help},
                                  std::pair{std::vector<std::string>{"--no-signal"}, usage}}) {
    ScratchDir dir;
    RunResult run = RunProgram(TARNOOK_HEARD_BINARY, args, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << args.size();
    EXPECT_EQ(run.out, out) << args.size();
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// The real speaker gives the same console and Airport file with the switch.
TEST(BatchSwitchTest, TheBuiltProgramWritesTheSameWithTheSwitch) {
  ScratchDir dir;
  WriteBytes(dir.File("airport.cfg"), AirportCfg({}));
  WriteBytes(dir.File("drawing.dxf"), DxfDrawing(DxfPolyline("1", {{"1", "2"}, {"3", "4"}})));
  RunResult run = RunProgram(TARNOOK_BINARY, {"--no-signal", "airport.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, std::string(kColourWarnings) + "Working...\nDone!\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(MaskedAirportFile(dir),
            MaskedBanner() + PolygonBlock(1, "5", "-Couleur = 3", {{1, 2}, {3, 4}}));
}

}  // namespace
}  // namespace tarnook_test
