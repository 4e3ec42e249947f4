// File names used whole: a CFG file named by more than 255 characters is read,
// and a file name of the CFG whose line was cut at 255 characters, or that
// holds a NUL, ends the run with that file's fatal error and the reason
// before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "path_forms.h"
#include "runvane_run.h"

namespace runvane_test {
namespace {

namespace fs = std::filesystem;

using path_forms::DeepName;
using path_forms::kCutNameReason;
using path_forms::kNulNameReason;

// A CFG that names all three outputs and the four inserted files.
std::string CfgWithEveryFile(std::string_view lastLine) {
  return CompleteCfg(
      Lines({"OUTPUT out.sca", "SMOUTPUT out.sm", "BGLCOMPOUTPUT out.bgc"}),
      Lines({"HEADER head.scm", "FOOTER foot.scm", "SMHEADER smhead.scm", "SMFOOTER smfoot.scm"}) +
          AllLayersExcluded() + Lines({lastLine}));
}

void WriteReadFiles(const ScratchDir& dir) {
  WriteBytes(dir.File("drawing.dxf"), UnselectedDrawing());
  for (const char* file : {"head.scm", "foot.scm", "smhead.scm", "smfoot.scm"}) {
    WriteBytes(dir.File(file), Lines({std::string("; ") + file}));
  }
}

struct NameCase {
  const char* name;
  const char* keyword;
  const char* file;     // the file the CFG names in every other run
  const char* failure;  // the file's own fatal message, before its name
  bool named;           // the message ends in the name
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

const NameCase kNameCases[] = {
    {"Input", "INPUT", "drawing.dxf", "Unable to open input file ", true},
    {"Output", "OUTPUT", "out.sca", "Unable to write SCASM output file ", true},
    {"SmOutput", "SMOUTPUT", "out.sm", "Unable to write SM output file ", true},
    {"BglCompOutput", "BGLCOMPOUTPUT", "out.bgc", "Unable to write BglComp output file ", true},
    {"Header", "HEADER", "head.scm", "Unable to open SCASM Header File ", false},
    {"Footer", "FOOTER", "foot.scm", "Unable to open SCASM Footer File ", false},
    {"SmHeader", "SMHEADER", "smhead.scm", "Unable to open SM Header File ", false},
    {"SmFooter", "SMFOOTER", "smfoot.scm", "Unable to open SM Footer File ", false},
};

class UnusableNameTest : public ::testing::TestWithParam<NameCase> {
 protected:
  // Runs on the CFG whose last line is `line` and expects the two-line
  // fatal error naming `value` and nothing written.
  void ExpectRefused(const std::string& line, const std::string& value, std::string_view reason) {
    const NameCase& c = GetParam();
    ScratchDir dir;
    WriteReadFiles(dir);
    const std::string cfg = CfgWithEveryFile(line);
    WriteBytes(dir.File("run.cfg"), cfg);
    const std::vector<std::string> before = FolderNames(dir.path());

    RunResult run = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Fatal Error - " + std::string(c.failure) + (c.named ? value : "") + "\n" +
                           std::string(reason) + "\n");
    EXPECT_EQ(FolderNames(dir.path()), before);
    EXPECT_EQ(ReadBytes(dir.File("run.cfg")), cfg);
    EXPECT_EQ(ReadBytes(dir.File("drawing.dxf")), UnselectedDrawing());
  }
};

TEST_P(UnusableNameTest, CutLineIsRefused) {
  const NameCase& c = GetParam();
  const std::string line = std::string(c.keyword) + " " + DeepName(c.file);
  ASSERT_GT(line.size(), 255u);
  ExpectRefused(line,
                line.substr(std::string_view(c.keyword).size() + 1,
                            255 - 1 - std::string_view(c.keyword).size()),
                kCutNameReason);
}

// The system would take the name only up to its NUL: the file the CFG
// names everywhere else.
TEST_P(UnusableNameTest, NameHoldingANulIsRefused) {
  const NameCase& c = GetParam();
  const std::string name = std::string(c.file) + std::string(1, '\0') + ".bak";
  // The console shows the NUL in its printable form.
  ExpectRefused(std::string(c.keyword) + " " + name, std::string(c.file) + "\\U+0000.bak",
                kNulNameReason);
}

INSTANTIATE_TEST_SUITE_P(CfgFileNames, UnusableNameTest, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& param) {
                           return param.param.name;
                         });

TEST(UnusableNameTest, CutNameOfAFileTheRunDoesNotUseIsNoFailure) {
  ScratchDir dir;
  WriteReadFiles(dir);
  // Without OUTPUT the SCASM header is never read.
  WriteBytes(dir.File("run.cfg"),
             CompleteCfg(Lines({"SMOUTPUT out.sm"}),
                         Lines({"HEADER " + DeepName("head.scm")}) + AllLayersExcluded()));
  RunResult run = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sm"))), MaskedBanner() + TrailerLine());
}

TEST(UnusableNameTest, ALaterWholeLineOfTheKeywordIsUsed) {
  ScratchDir dir;
  WriteReadFiles(dir);
  WriteBytes(
      dir.File("run.cfg"),
      CompleteCfg(Lines({"OUTPUT " + DeepName("out.sca"), "OUTPUT out.sca"}), AllLayersExcluded()));
  RunResult run = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))), MaskedBanner() + TrailerLine());
}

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
