// OUT changes only by a complete result: every way a run can fail leaves the
// previous OUT byte for byte (or still absent) and no temporary file; what is
// no regular file, and any file of the input, is refused as OUT.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <functional>
#include <thread>

#include "blocked_run.h"

namespace {

using namespace prepdxf_test;
namespace fs = std::filesystem;

const std::string kEarlier = EarlierOutput();

struct FailureCase {
  const char* label;
  // Runs prepdxf in the folder, which holds in.dxf (and maybe out.dxf);
  // returns the exit code, or -1 when the case cannot be made here.
  std::function<int(ScratchDir&)> run;
  int exitCode;
};

int ExitOf(const RunResult& run) {
  EXPECT_FALSE(run.timedOut);
  return run.exitCode;
}

// Runs as another user where the tests run as root, who may write anywhere;
// that user gets a copy of the program, the build folder being closed to it.
int RunInReadOnlyFolder(ScratchDir& dir) {
  bool asOther = geteuid() == 0;
  fs::permissions(dir.path(), fs::perms(0755));
  fs::create_directory(dir.path() / "ro");
  if (FileExists(dir.File("out.dxf"))) fs::rename(dir.File("out.dxf"), dir.File("ro/out.dxf"));
  fs::permissions(dir.path() / "ro", fs::perms(0555));
  std::string program = "\"$P\"";
  std::string as;
  if (asOther) {
    fs::copy_file(PREPDXF_BINARY, dir.File("prepdxf"));
    program = "./prepdxf";
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  int code = -1;
  RunResult probe = RunShell(as + "touch ro/probe", dir.path().string());
  if (probe.exitCode != 0 && (!asOther || FileExists(dir.File("prepdxf")))) {
    RunResult run = RunShell("exec " + as + program + " in.dxf ro/out.dxf", dir.path().string());
    code = ExitOf(run);
    EXPECT_TRUE(code != 127) << run.err;
  }
  fs::permissions(dir.path() / "ro", fs::perms(0755));
  if (FileExists(dir.File("ro/out.dxf"))) fs::rename(dir.File("ro/out.dxf"), dir.File("out.dxf"));
  EXPECT_TRUE(FolderNames(dir.path() / "ro").empty() || code == -1);
  fs::remove_all(dir.path() / "ro");
  if (asOther) fs::remove(dir.File("prepdxf"));
  return code;
}

int RunInterrupted(ScratchDir& dir, int signalNumber) {
  BlockedRun run({"in.dxf", "out.dxf"}, dir.path().string());
  if (!run.Started()) return -1;
  // The report of thousands of layers fills the pipe: the run waits there with
  // the whole temporary file written.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (FolderNames(dir.path()).size() < (FileExists(dir.File("out.dxf")) ? 4u : 3u) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(run.StillRunning());
  EXPECT_EQ(run.EndBy(signalNumber), signalNumber);
  return 128 + signalNumber;
}

const FailureCase kFailures[] = {
    {"JunkDrawing",
     [](ScratchDir& dir) {
       WriteBytes(dir.File("in.dxf"), "this is no drawing\n");
       return ExitOf(RunShell("exec \"$P\" in.dxf out.dxf", dir.path().string()));
     },
     2},
    {"FailsHalfWay",
     [](ScratchDir& dir) {
       // GeoJSON is read without a pass before GDAL: the limit stops the walk.
       return ExitOf(
           RunShell("exec \"$P\" in.geojson out.dxf --max-entities 300", dir.path().string()));
     },
     2},
    {"UnwritableFolder", RunInReadOnlyFolder, 3},
    {"FullDisk",
     [](ScratchDir& dir) {
       // A file size limit fails the writes as a full disk does.
       return ExitOf(RunShell("ulimit -f 8; exec \"$P\" in.dxf out.dxf", dir.path().string()));
     },
     3},
    {"ClosedStdout",
     [](ScratchDir& dir) {
       return ExitOf(RunShell("exec \"$P\" in.dxf out.dxf >&-", dir.path().string()));
     },
     101},
    {"ReaderOfStdoutGone",
     [](ScratchDir& dir) {
       BlockedRun run({"in.dxf", "out.dxf"}, dir.path().string(), true);
       return run.Started() ? run.Wait() : -1;
     },
     101},
    {"Interrupted", [](ScratchDir& dir) { return RunInterrupted(dir, SIGINT); }, 128 + SIGINT},
    {"Terminated", [](ScratchDir& dir) { return RunInterrupted(dir, SIGTERM); }, 128 + SIGTERM},
};

class FailedRunTest : public testing::TestWithParam<std::tuple<FailureCase, bool>> {};

TEST_P(FailedRunTest, LeavesOutAsItWas) {
  const auto& [failure, outThere] = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LinesOnLayers(3000));
  WriteBytes(dir.File("in.geojson"), GeoJsonLines(3000));
  if (outThere) WriteBytes(dir.File("out.dxf"), kEarlier);
  std::vector<std::string> before = FolderNames(dir.path());
  int code = failure.run(dir);
  if (code == -1) GTEST_SKIP() << "this case cannot be made here";
  EXPECT_EQ(code, failure.exitCode);
  EXPECT_EQ(FolderNames(dir.path()), before);  // no temporary file either
  if (outThere) {
    EXPECT_EQ(ReadBytes(dir.File("out.dxf")), kEarlier);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedRunTest,
                         testing::Combine(testing::ValuesIn(kFailures), testing::Bool()),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).label) +
                                  (std::get<1>(param.param) ? "_OutThere" : "_OutAbsent");
                         });

TEST(AtomicOutput, SuccessReplacesOutAndKeepsItsPermissions) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LinesOnLayers(2));
  WriteBytes(dir.File("out.dxf"), kEarlier);
  fs::permissions(dir.File("out.dxf"), fs::perms(0640));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--layer", "L0=5"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.File("out.dxf")).substr(0, 25), "999\r\nWritten by prepdxf\r\n");
  EXPECT_EQ(fs::status(dir.File("out.dxf")).permissions(), fs::perms(0640));
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"in.dxf", "out.dxf"}));
}

struct RefusedOut {
  const char* label;
  // Makes OUT in the folder; false when it cannot be made here.
  std::function<bool(const ScratchDir&)> make;
  fs::file_type kind;
};

const RefusedOut kRefusedOuts[] = {
    {"Folder", [](const ScratchDir& dir) { return fs::create_directory(dir.File("out")); },
     fs::file_type::directory},
    {"Pipe", [](const ScratchDir& dir) { return mkfifo(dir.File("out").c_str(), 0644) == 0; },
     fs::file_type::fifo},
    {"DeviceNode",
     [](const ScratchDir& dir) {
       // A null device of our own; made only where the tests may make nodes.
       return mknod(dir.File("out").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     },
     fs::file_type::character},
    {"LinkToFolder",
     [](const ScratchDir& dir) {
       fs::create_directory(dir.File("sub"));
       fs::create_symlink("sub", dir.File("out"));
       return true;
     },
     fs::file_type::symlink},
    {"LinkLoop",
     [](const ScratchDir& dir) {
       fs::create_symlink("loop", dir.File("out"));
       fs::create_symlink("out", dir.File("loop"));
       return true;
     },
     fs::file_type::symlink},
};

class RefusedOutTest : public testing::TestWithParam<RefusedOut> {};

TEST_P(RefusedOutTest, BeforeAnythingIsWritten) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LinesOnLayers(2));
  if (!GetParam().make(dir)) GTEST_SKIP() << "cannot be made here";
  std::vector<std::string> before = FolderNames(dir.path());
  RunResult run = RunProgramWithTimeout(PREPDXF_BINARY, {"in.dxf", "out"}, dir.path().string(), 30);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_NE(run.err.find("Error: OUT out is "), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(fs::symlink_status(dir.File("out")).type(), GetParam().kind);
  EXPECT_EQ(FolderNames(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedOutTest, testing::ValuesIn(kRefusedOuts),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(AtomicOutput, LinkStaysAndItsTargetIsReplaced) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LinesOnLayers(2));
  fs::create_directory(dir.File("real"));
  WriteBytes(dir.File("real/target.dxf"), kEarlier);
  fs::create_symlink("real/target.dxf", dir.File("out.dxf"));
  fs::create_symlink("real/made.dxf", dir.File("new.dxf"));  // its target does not exist yet
  for (const char* out : {"out.dxf", "new.dxf"}) {
    RunResult run = RunPrepdxf({"in.dxf", out, "--layer", "L0=5"}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir.File(out)));
  }
  EXPECT_EQ(fs::read_symlink(dir.File("out.dxf")), "real/target.dxf");
  EXPECT_EQ(ReadBytes(dir.File("real/target.dxf")), ReadBytes(dir.File("real/made.dxf")));
  EXPECT_NE(ReadBytes(dir.File("real/target.dxf")), kEarlier);
  EXPECT_EQ(FolderNames(dir.path() / "real"), (std::vector<std::string>{"made.dxf", "target.dxf"}));
}

// The folder of OUT is renamed while the run waits on its report: the run
// goes on in the folder it checked, under its new name, and its temporary
// file goes with every ending.
class FolderRenamedTest : public testing::TestWithParam<bool> {};

TEST_P(FolderRenamedTest, LeavesNoTemporaryFile) {
  const bool interrupted = GetParam();
  ScratchDir dir;
  fs::create_directory(dir.path() / "site");
  WriteBytes(dir.File("site/in.dxf"), LinesOnLayers(3000));
  WriteBytes(dir.File("site/out.dxf"), EarlierOutput());
  BlockedRun run({"site/in.dxf", "site/out.dxf", "--layer", "L0=1"}, dir.path().string());
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(AwaitTemporaryFile(dir.path() / "site"));
  fs::rename(dir.path() / "site", dir.path() / "moved");
  if (interrupted) {
    EXPECT_EQ(run.EndBy(SIGTERM), SIGTERM);
    EXPECT_EQ(ReadBytes(dir.File("moved/out.dxf")), EarlierOutput());
  } else {
    run.ReadAll();
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(ReadBack(dir.File("moved/out.dxf"), "1").segments,
              (std::vector<RoundedSegment>{{0, 0, 0, 1}}));
  }
  EXPECT_EQ(FolderNames(dir.path() / "moved"), (std::vector<std::string>{"in.dxf", "out.dxf"}));
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"moved"});
}

INSTANTIATE_TEST_SUITE_P(Endings, FolderRenamedTest, testing::Bool(), [](const auto& param) {
  return std::string(param.param ? "Terminated" : "Finished");
});

}  // namespace
