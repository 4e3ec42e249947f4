// The --write-cfg FILE is committed like OUT: written under a temporary name
// beside it and put in place with OUT once everything else has succeeded;
// never through a link or over a file that took its place during the run,
// never over the file OUT replaces. Every failure leaves both as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "blocked_run.h"

namespace {

using namespace prepdxf_test;
namespace fs = std::filesystem;

const std::string kMine = "; my own settings\r\nINPUT site.dxf\r\n";
const std::string kVictim = "; another project's settings\r\n";

// A drawing of one taxiway line, as small as prepdxf output gets.
std::string TaxiwayDrawing() {
  return LfDrawing(
      LfLines({"  0", "LINE", "  8", "1", " 10", "0", " 20", "0", " 11", "250", " 21", "0"}));
}

// A run that replaces both out.dxf and new.cfg.
const std::vector<std::string> kCfgArgs = {"in.dxf",      "out.dxf", "--origin", "47.5,8.5",
                                           "--write-cfg", "new.cfg", "--force"};

// The arguments quoted for the shell.
std::string Quoted(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += " '" + arg + "'";
  return text;
}

// A folder where both outputs exist, from the user's earlier runs.
void MakeEarlierRun(const ScratchDir& dir) {
  WriteBytes(dir.File("in.dxf"), TaxiwayDrawing());
  WriteBytes(dir.File("out.dxf"), EarlierOutput());
  WriteBytes(dir.File("new.cfg"), kMine);
}

void ExpectEarlierRun(const ScratchDir& dir) {
  EXPECT_EQ(ReadBytes(dir.File("out.dxf")), EarlierOutput());
  EXPECT_EQ(ReadBytes(dir.File("new.cfg")), kMine);
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"in.dxf", "new.cfg", "out.dxf"}));
}

bool HavePrlimit() {
  return FileExists("/usr/bin/prlimit");
}

struct PlaceTaken {
  const char* label;
  bool cfgThere;      // new.cfg exists at the start (and --force is given)
  const char* where;  // what takes a place while the run waits on its report
  bool link;          // a link to victim.cfg, else a file of its own
  const char* error;
};

const PlaceTaken kPlacesTaken[] = {
    {"LinkAtCfg", false, "new.cfg", true,
     "Error: --write-cfg new.cfg appeared during the run; neither OUT nor the CFG was changed\n"},
    {"FileAtCfg", false, "new.cfg", false,
     "Error: --write-cfg new.cfg appeared during the run; neither OUT nor the CFG was changed\n"},
    {"LinkOverForcedCfg", true, "new.cfg", true,
     "Error: --write-cfg new.cfg was replaced during the run; neither OUT nor the CFG was "
     "changed\n"},
    {"LinkAtOut", false, "out.dxf", true,
     "Error: OUT out.dxf appeared during the run; neither OUT nor the CFG was changed\n"},
};

class PlaceTakenTest : public testing::TestWithParam<PlaceTaken> {};

TEST_P(PlaceTakenTest, BothLeftAsTheyWere) {
  const PlaceTaken& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LinesOnLayers(3000));
  WriteBytes(dir.File("victim.cfg"), kVictim);
  std::vector<std::string> args = {"in.dxf",   "out.dxf",  "--layer",     "L0=1",
                                   "--origin", "47.5,8.5", "--write-cfg", "new.cfg"};
  if (c.cfgThere) {
    WriteBytes(dir.File("new.cfg"), kMine);
    args.push_back("--force");
  }
  ScratchDir errors;
  BlockedRun run(args, dir.path().string(), false, errors.File("err"));
  ASSERT_TRUE(run.Started());
  // The run has checked both places, and waits on the pipe before it puts
  // either in place.
  ASSERT_TRUE(AwaitTemporaryFile(dir.path()));
  fs::remove(dir.File(c.where));
  if (c.link) {
    fs::create_symlink("victim.cfg", dir.File(c.where));
  } else {
    WriteBytes(dir.File(c.where), kVictim);
  }
  std::string out = run.ReadAll();
  EXPECT_EQ(run.Wait(), 3);
  EXPECT_EQ(ReadBytes(errors.File("err")), c.error);
  // The whole report came before anything was to change.
  EXPECT_TRUE(out.ends_with("CFG written to new.cfg; translate with: runvane new.cfg\n")) << out;
  EXPECT_EQ(ReadBytes(dir.File("victim.cfg")), kVictim);
  EXPECT_EQ(fs::is_symlink(dir.File(c.where)), c.link);
  if (c.cfgThere && std::string(c.where) != "new.cfg") {
    EXPECT_EQ(ReadBytes(dir.File("new.cfg")), kMine);
  }
  std::vector<std::string> names = {"in.dxf", c.where, "victim.cfg"};
  if (c.cfgThere && std::string(c.where) != "new.cfg") names.push_back("new.cfg");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(FolderNames(dir.path()), names);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceTakenTest, testing::ValuesIn(kPlacesTaken),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(CfgCommit, FullDiskLeavesBothAsTheyWere) {
  if (!HavePrlimit()) GTEST_SKIP() << "no prlimit";
  ScratchDir probe;
  MakeEarlierRun(probe);
  ASSERT_EQ(RunPrepdxf(kCfgArgs, probe.path().string()).exitCode, 0);
  const auto outSize = fs::file_size(probe.File("out.dxf"));
  const auto cfgSize = fs::file_size(probe.File("new.cfg"));
  ASSERT_LT(outSize, cfgSize);
  // A file size limit fails the writes as a full disk does: OUT fits, the CFG does not.
  ScratchDir dir;
  MakeEarlierRun(dir);
  RunResult run = RunShell("exec prlimit --fsize=" + std::to_string((outSize + cfgSize) / 2) +
                               " \"$P\"" + Quoted(kCfgArgs),
                           dir.path().string());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.err, "Error: cannot write new.cfg\n");
  ExpectEarlierRun(dir);
}

// The console's last line, the CFG's, cannot be written: the run ends with
// run-time error 101 and has changed nothing.
TEST(CfgCommit, ConsoleFailingAtTheLastLineLeavesBothAsTheyWere) {
  if (!HavePrlimit()) GTEST_SKIP() << "no prlimit";
  // Mappings kept for other drawings make the report longer than either output.
  std::vector<std::string> args = kCfgArgs;
  for (int stand = 10; stand < 50; ++stand) {
    args.insert(args.end(), {"--layer", "Stand " + std::to_string(stand) + "=4"});
  }
  ScratchDir probe;
  MakeEarlierRun(probe);
  RunResult full = RunPrepdxf(args, probe.path().string());
  ASSERT_EQ(full.exitCode, 0) << full.err;
  const std::size_t written = full.out.find("\n", full.out.find("Written to out.dxf: "));
  ASSERT_NE(written, std::string::npos) << full.out;
  ASSERT_TRUE(full.out.ends_with("CFG written to new.cfg; translate with: runvane new.cfg\n"));
  const std::size_t report = written + 1;  // the report up to its CFG line
  ASSERT_GT(report, fs::file_size(probe.File("new.cfg")));
  // The console is a file that may grow to the report, not to its last line.
  ScratchDir dir;
  MakeEarlierRun(dir);
  ScratchDir console;
  RunResult run = RunShell("exec prlimit --fsize=" + std::to_string(report) + " \"$P\"" +
                               Quoted(args) + " >'" + console.File("out") + "'",
                           dir.path().string());
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing the console output\n");
  EXPECT_EQ(ReadBytes(console.File("out")), full.out.substr(0, report));
  ExpectEarlierRun(dir);
}

struct NamesOut {
  const char* label;
  // Makes the folder's files and returns OUT.
  std::function<std::string(const ScratchDir&)> make;
  const char* cfg;
};

const NamesOut kNamesOut[] = {
    {"SameNameSpeltOtherwise", [](const ScratchDir&) { return "out.dxf"; }, "./out.dxf"},
    {"ThroughAFolderAndBack",
     [](const ScratchDir& dir) {
       fs::create_directory(dir.File("sub"));
       return "out.dxf";
     },
     "sub/../out.dxf"},
    {"WhereOutsLinkLeads",
     [](const ScratchDir& dir) {
       fs::create_directory(dir.File("real"));
       fs::create_symlink("real/target.dxf", dir.File("out.dxf"));
       return "out.dxf";
     },
     "real/target.dxf"},
    {"OutThroughALinkedFolder",
     [](const ScratchDir& dir) {
       fs::create_directory(dir.File("real"));
       fs::create_directory_symlink("real", dir.File("linked"));
       return "linked/out.dxf";
     },
     "real/out.dxf"},
};

// The names in a folder and its sub-folders, sorted.
std::vector<std::string> AllNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class CfgNamesOutTest : public testing::TestWithParam<NamesOut> {};

// Neither file exists yet: the CFG would be written, then OUT put over it.
TEST_P(CfgNamesOutTest, RefusedBeforeAnythingIsWritten) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), TaxiwayDrawing());
  const std::string out = GetParam().make(dir);
  const std::vector<std::string> before = AllNames(dir.path());
  RunResult run = RunPrepdxf({"in.dxf", out, "--origin", "47.5,8.5", "--write-cfg", GetParam().cfg},
                             dir.path().string());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.err, "Error: --write-cfg " + std::string(GetParam().cfg) + " names IN or OUT\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(AllNames(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CfgNamesOutTest, testing::ValuesIn(kNamesOut),
                         [](const auto& param) { return std::string(param.param.label); });

}  // namespace
