// The completion signal and the fatal beep as the speaker hears them, in the
// test build whose speaker writes each tone and silence to the console: two
// tones before "Done!" and the beep before the fatal line, none of them (and
// no delay) after --no-signal. Every other line and every output stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hostile_input.h"
#include "runvane_run.h"

namespace runvane_test {
namespace {

const std::string kCompletionTones =
    ConsoleLines({"[tone 700 Hz, 200 ms]", "[tone 1400 Hz, 200 ms]", "[silence]"});
const std::string kFatalBeep = ConsoleLines({"[tone 218 Hz, 200 ms]", "[silence]"});

std::string ConsoleOfARun(const std::string& tones) {
  return ConsoleLines({TitleLine(), "Exclude: TRUE", "Available heap : <kb> Kbytes",
                       "Processing Scasm....", "Processing BglComp...."}) +
         tones + ConsoleLines({"Done!", "Elapsed: <s> seconds"});
}

struct SignalCase {
  const char* name;
  std::vector<std::string> args;
  bool drawingGiven;
  int exitCode;
  std::string out;  // heard, with the heap figure and the seconds masked
  std::string err;
  friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class HeardSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(HeardSignalTest, SoundsOnlyWithoutTheSwitch) {
  const SignalCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"),
             CompleteCfg(Lines({"OUTPUT out.sca", "BGLCOMPOUTPUT out.bgc"}), AllLayersExcluded()));
  if (c.drawingGiven) WriteBytes(dir.File("drawing.dxf"), UnselectedDrawing());
  RunResult run = RunProgram(RUNVANE_HEARD_BINARY, c.args, dir.path().string());
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(MaskConsole(run.out), c.out);
  EXPECT_EQ(run.err, c.err);
  if (c.exitCode != 0) return;
  for (const char* output : {"out.sca", "out.bgc"}) {
    EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File(output))), MaskedBanner() + TrailerLine())
        << output;
  }
}

const std::string kNoDrawing = "Fatal Error - Unable to open input file drawing.dxf\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, HeardSignalTest,
    ::testing::Values(
        SignalCase{"Complete", {"run.cfg"}, true, 0, ConsoleOfARun(kCompletionTones), ""},
        SignalCase{"CompleteBatch", {"--no-signal", "run.cfg"}, true, 0, ConsoleOfARun(""), ""},
        SignalCase{"Fatal",
                   {"run.cfg"},
                   false,
                   1,
                   ConsoleLines({TitleLine(), "Exclude: TRUE"}) + kFatalBeep,
                   kNoDrawing},
        SignalCase{"FatalBatch",
                   {"--no-signal", "run.cfg"},
                   false,
                   1,
                   ConsoleLines({TitleLine(), "Exclude: TRUE"}),
                   kNoDrawing},
        // Only the first argument is the switch; any other is the CFG name.
        SignalCase{"SwitchAsTheCfgName",
                   {"run.cfg", "--no-signal"},
                   true,
                   0,
                   ConsoleOfARun(kCompletionTones),
                   ""},
        SignalCase{"SwitchTwice",
                   {"--no-signal", "--no-signal", "run.cfg"},
                   true,
                   1,
                   ConsoleLines({TitleLine()}),
                   "Fatal Error - Unable to open configuration File --no-signal\n"}),
    [](const ::testing::TestParamInfo<SignalCase>& param) { return param.param.name; });

// The real speaker gives the same console and the same outputs either way.
TEST(BatchSwitchTest, TheBuiltProgramWritesTheSameWithTheSwitch) {
  std::vector<std::string> consoles;
  std::vector<std::string> outputs;
  for (std::vector<std::string> args :
       {std::vector<std::string>{"run.cfg"}, std::vector<std::string>{"--no-signal", "run.cfg"}}) {
    ScratchDir dir;
    WriteBytes(dir.File("run.cfg"), CompleteCfg(Lines({"OUTPUT out.sca"})));
    WriteBytes(dir.File("drawing.dxf"), hostile_input::FeatureDrawing());
    RunResult run = RunProgram(RUNVANE_BINARY, args, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    consoles.push_back(MaskConsole(run.out));
    outputs.push_back(MaskBannerDate(ReadBytes(dir.File("out.sca"))));
  }
  EXPECT_EQ(consoles[1], consoles[0]);
  EXPECT_EQ(outputs[1], outputs[0]);
  EXPECT_NE(consoles[0].find("\nDone!\nElapsed: <s> seconds\n"), std::string::npos);
  EXPECT_NE(outputs[0].find("\r\nArea("), std::string::npos);
}

// After the switch the help is the usage text with the switch's line, as
// without it; the switch alone is no CFG name, so the usage text is shown as
// without any argument.
TEST(BatchSwitchTest, HelpNamesTheSwitch) {
  const std::string usageStart =
      ConsoleLines({"RUNVANE version 1.5b/Pmode", "DXF to SCASM/SM/Airport interface", "",
                    "Usage: RUNVANE CfgFile"});
  const std::string usageEnd =
      ConsoleLines({"Ex: RUNVANE DUMMY.CFG", "",
                    "For further informations about CFG files, please R.T.F.M. :-))"});
  const std::string help =
      usageStart +
      ConsoleLines({"       RUNVANE --no-signal CfgFile   (a batch run: no tones, no waiting)"}) +
      usageEnd;
  for (const auto& [args, out] :
       {std::pair{std::vector<std::string>{"--no-signal", "-h"}, help},
        std::pair{std::vector<std::string>{"--no-signal"}, usageStart + usageEnd}}) {
    ScratchDir dir;
    RunResult run = RunProgram(RUNVANE_HEARD_BINARY, args, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << args.size();
    EXPECT_EQ(run.out, out) << args.size();
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace runvane_test
