// File names used whole: a CFG file named by more than 255 characters is
// read, and named whole in the messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "path_forms.h"
#include "runvane_run.h"

namespace runvane_test {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32  // Windows takes longer paths only in its own prefixed form
// The CFG argument is a name of 300 characters; the messages that name it
// show it whole.
TEST(LongCfgName, IsReadAndNamedWhole) {
  const std::string cfgName = path_forms::LongNameFor("run.cfg");
  {
    ScratchDir dir;
    RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"}), AllLayersExcluded()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string plainConsole = run.out;
    fs::remove(dir.File("out.sca"));
    RunResult longRun = RunProgram(RUNVANE_BINARY, {cfgName}, dir.path().string());
    EXPECT_EQ(longRun.exitCode, 0) << longRun.err;
    EXPECT_EQ(MaskConsole(longRun.out), MaskConsole(plainConsole));
    EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))), MaskedBanner() + TrailerLine());
  }
  {
    ScratchDir dir;
    WriteBytes(dir.File("run.cfg"), Lines({"OUTPUT out.sca"}));
    RunResult run = RunProgram(RUNVANE_BINARY, {cfgName}, dir.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Fatal Error - Input File is not specified in CFG File " + cfgName + "\n");
  }
  {
    ScratchDir dir;
    RunResult run = RunProgram(RUNVANE_BINARY, {cfgName}, dir.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Fatal Error - Unable to open configuration File " + cfgName + "\n");
  }
}
#endif

}  // namespace
}  // namespace runvane_test
