// Whole runs in which an output names a file the run reads: the CFG, the
// drawing, a header or a footer, under any name that leads to it. The pass is
// refused before its file is opened, and nothing the user wrote changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "guarded_run.h"
#include "path_forms.h"
#include "runvane_run.h"

namespace runvane_test {
namespace {

namespace fs = std::filesystem;
using path_forms::PathForm;

struct GuardCase {
  std::string name;
  const char* protectedFile;  // in the working folder
  const char* outputKeyword;
  const char* failureText;
  PathForm form;
  friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

const char* const kReadFiles[] = {"run.cfg",  "drawing.dxf", "head.scm",
                                  "foot.scm", "smhead.scm",  "smfoot.scm"};

class ReadFileGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ReadFileGuardTest, RefusesThePassAndLeavesEveryReadFileAlone) {
  const GuardCase& c = GetParam();
  ScratchDir dir;
  fs::create_directory(dir.path() / "work");
  const std::string work = (dir.path() / "work").string();
  auto inWork = [&](const char* file) { return work + "/" + file; };
  WriteBytes(inWork("drawing.dxf"), UnselectedDrawing());
  WriteBytes(inWork("head.scm"), Lines({"; scasm head"}));
  WriteBytes(inWork("foot.scm"), Lines({"; scasm foot"}));
  WriteBytes(inWork("smhead.scm"), Lines({"; sm head"}));
  WriteBytes(inWork("smfoot.scm"), Lines({"; sm foot"}));
  // The CFG goes in last, naming the protected file by the case's path.
  WriteBytes(inWork("run.cfg"), "");
  const std::string outputName = path_forms::NameFor(work, c.protectedFile, c.form);
  WriteBytes(inWork("run.cfg"),
             CompleteCfg(Lines({std::string(c.outputKeyword) + " " + outputName}),
                         Lines({"HEADER head.scm", "FOOTER foot.scm", "SMHEADER smhead.scm",
                                "SMFOOTER smfoot.scm"}) +
                             AllLayersExcluded()));
  std::vector<std::string> before;
  for (const char* file : kReadFiles) before.push_back(ReadBytes(inWork(file)));

  RunResult run = RunProgramWithTimeout(RUNVANE_BINARY, {"run.cfg"}, work, 60);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - " + std::string(c.failureText) + outputName + "\n");
  for (std::size_t i = 0; i < std::size(kReadFiles); ++i) {
    EXPECT_EQ(ReadBytes(inWork(kReadFiles[i])), before[i]) << kReadFiles[i];
  }
}

constexpr const char* kScasm = "Unable to write SCASM output file ";
constexpr const char* kSm = "Unable to write SM output file ";
constexpr const char* kBglComp = "Unable to write BglComp output file ";

// Each read file is named by the output of one of the passes, so that every
// pass's refusal is met, and each through all five path forms.
std::vector<GuardCase> AllGuardCases() {
  struct Target {
    const char* prefix;
    const char* file;
    const char* keyword;
    const char* failureText;
  };
  const Target targets[] = {{"Cfg", "run.cfg", "OUTPUT", kScasm},
                            {"Drawing", "drawing.dxf", "SMOUTPUT", kSm},
                            {"Header", "head.scm", "OUTPUT", kScasm},
                            {"Footer", "foot.scm", "BGLCOMPOUTPUT", kBglComp},
                            {"SmHeader", "smhead.scm", "BGLCOMPOUTPUT", kBglComp},
                            {"SmFooter", "smfoot.scm", "SMOUTPUT", kSm}};
  std::vector<GuardCase> cases;
  for (const Target& target : targets) {
    for (const auto& [formName, form] : path_forms::kPathForms) {
      cases.push_back(GuardCase{std::string(target.prefix) + formName, target.file, target.keyword,
                                target.failureText, form});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ReadFiles, ReadFileGuardTest, ::testing::ValuesIn(AllGuardCases()),
                         [](const ::testing::TestParamInfo<GuardCase>& param) {
                           return param.param.name;
                         });

// A drawing that gives well over 32 KB of SCASM and Scenery Maker text before
// the footer: 800 roads.
std::string LongDrawing() {
  std::string entities;
  for (int i = 0; i < 800; ++i) {
    std::string n = std::to_string(i);
    entities += DxfLine("3", n, "0.0", n, "50.0");
  }
  return DxfDrawing(entities);
}

struct FooterCase {
  const char* name;
  const char* outputKeyword;
  const char* footerKeyword;
  const char* kindWord;
  bool footerExists;
  friend void PrintTo(const FooterCase& c, std::ostream* os) { *os << c.name; }
};

class FooterIsTheOutputTest : public ::testing::TestWithParam<FooterCase> {};

// Run under a limit on file sizes: copying the output into itself would
// otherwise fill the disk.
TEST_P(FooterIsTheOutputTest, StopsAtOnceAndNoFileGrows) {
  const FooterCase& c = GetParam();
  ScratchDir dir;
  const std::string footer = Lines({"; the user's footer"});
  if (c.footerExists) WriteBytes(dir.File("out.txt"), footer);
  WriteBytes(dir.File("drawing.dxf"), LongDrawing());
  WriteBytes(dir.File("run.cfg"), CompleteCfg(Lines({std::string(c.outputKeyword) + " out.txt"}),
                                              Lines({std::string(c.footerKeyword) + " out.txt"})));
  guarded_run::ChildConditions limited;
  limited.fileSizeLimit = 4 << 20;
  RunResult run =
      guarded_run::RunProgramUnder(RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), limited);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal;
  EXPECT_EQ(run.exitCode, 1);
  if (c.footerExists) {
    // Refused before the output is opened: the footer is as it was.
    EXPECT_EQ(run.err, std::string("Fatal Error - Unable to write ") + c.kindWord +
                           " output file out.txt\n");
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), footer);
  } else {
    // The footer did not exist; what has that name now is the output itself,
    // which stops at the footer's separator line.
    EXPECT_EQ(run.err,
              std::string("Fatal Error - Unable to open ") + c.kindWord + " Footer File \n");
    const std::string text = ReadBytes(dir.File("out.txt"));
    EXPECT_GT(text.size(), 32768u);
    EXPECT_TRUE(text.ends_with("\r\n\r\n" + FooterSeparator() + "\r\n"));
    EXPECT_EQ(text.find(FooterSeparator()), text.size() - FooterSeparator().size() - 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Passes, FooterIsTheOutputTest,
    ::testing::Values(FooterCase{"ScasmFooterExists", "OUTPUT", "FOOTER", "SCASM", true},
                      FooterCase{"ScasmFooterMissing", "OUTPUT", "FOOTER", "SCASM", false},
                      FooterCase{"SmFooterExists", "SMOUTPUT", "SMFOOTER", "SM", true},
                      FooterCase{"SmFooterMissing", "SMOUTPUT", "SMFOOTER", "SM", false}),
    [](const ::testing::TestParamInfo<FooterCase>& param) { return param.param.name; });

// An output that a later pass reads as its header, made by this run, is read
// as it stands: the guard only keeps the run off files it reads.
TEST(ReadFileGuardTest, AnEarlierOutputMayBeALaterHeader) {
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca", "SMOUTPUT out.sm"}),
                                              Lines({"SMHEADER out.sca"}) + AllLayersExcluded()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string scasm = ReadBytes(dir.File("out.sca"));
  std::string copied(scasm.substr(0, scasm.size() - 2));
  EXPECT_NE(ReadBytes(dir.File("out.sm")).find(copied), std::string::npos);
}

}  // namespace
}  // namespace runvane_test
