// runvane reads its drawing once, at the first job, for every layer of the
// run. What does not fit the read's memory goes to a scratch file beside the
// first output, which no ending of the run leaves behind; a full disk while it
// is written is the run-time write error; a failure the read met is raised
// where the job that meets it stands; and a drawing that changes or goes away
// after the read does not matter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32  // file size limits, pipes, signals and /proc: POSIX only
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "guarded_run.h"
#endif
#include "hostile_input.h"
#include "runvane_run.h"

namespace runvane_test {
namespace {

namespace fs = std::filesystem;
using namespace hostile_input;

constexpr int kTimeoutSeconds = 120;

// One entity of every feature, then roads enough that their records fill
// several chunks of the read's memory, and `last` at the end.
std::string LongDrawing(const std::string& last = "") {
  std::string entities = FeatureEntities();
  for (int i = 0; i < 12000; ++i) {
    std::string x = std::to_string(i % 5000) + "." + std::to_string(i % 10000);
    entities += DxfLine("3", x, "-1250.25", std::to_string(i), "3400.5");
  }
  return DxfDrawing(entities + last);
}

// The files and console of a run of the long drawing without any fault.
struct CleanRun {
  explicit CleanRun(const std::string& drawing) {
    run = RunGuarded(dir, AllOutputsCfg(), drawing);
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  std::string File(std::string_view name) const {
    return MaskBannerDate(ReadBytes(dir.File(name)));
  }
  ScratchDir dir;
  RunResult run;
};

// --- The scratch file at every ending of a run. ---

TEST(SingleReadTest, AFatalErrorInTheThirdPassLeavesNoScratchFile) {
  ScratchDir dir;
  RunResult run = RunGuarded(dir, AllOutputsCfg("nofolder/out.bgc"), LongDrawing());
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Unable to write BglComp output file nofolder/out.bgc\n");
  EXPECT_EQ(dir.FileNames(),
            (std::vector<std::string>{"drawing.dxf", "out.sca", "out.sm", "run.cfg"}));
}

// The last road holds a number that is none: the SCASM pass's road job meets
// it after the records of every other road, and the run ends there.
TEST(SingleReadTest, ARunTimeErrorLeavesNoScratchFile) {
  ScratchDir dir;
  RunResult run =
      RunGuarded(dir, AllOutputsCfg(), LongDrawing(DxfLine("3", "12,5", "0", "1", "1")));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_TRUE(run.err.starts_with("Runtime error 106: invalid numeric format in drawing.dxf at "))
      << run.err;
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"drawing.dxf", "out.sca", "run.cfg"}));
}

// --- A failure the read met, raised where its job stands. ---

// The first entity of the drawing is a night dotted line whose X1 (line 12)
// is no number. Every block of the SCASM pass before the night lines is
// written whole, as when each job read the drawing for itself; the night
// lines' block stops after its title, and the line of the error is the same.
TEST(SingleReadTest, AStoredFailureEndsTheRunWhereItsJobStands) {
  const std::string bad = DxfLine("7", "12,5", "0", "5", "5");
  CleanRun clean(DxfDrawing(FeatureEntities()));
  ScratchDir dir;
  RunResult run = RunGuarded(dir, AllOutputsCfg(), DxfDrawing(bad + FeatureEntities()));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.err, "Runtime error 106: invalid numeric format in drawing.dxf at line 12: 12,5\n");

  const std::string cleanScasm = clean.File("out.sca");
  const std::string nightLines = ";-----------[ NIGHT DOTTED LINES ]";
  const std::size_t title = cleanScasm.find(nightLines);
  ASSERT_NE(title, std::string::npos);
  const std::string expected = cleanScasm.substr(0, cleanScasm.find("\r\n\r\n", title) + 4);
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))), expected);
  // The console has the pass line and the four reports before the night lines.
  const std::size_t reports = clean.run.out.find("Processed:      1 night dotted line(s)");
  ASSERT_NE(reports, std::string::npos);
  EXPECT_EQ(MaskConsole(run.out), MaskConsole(clean.run.out.substr(0, reports)));
  EXPECT_FALSE(FileExists(dir.File("out.sm")));
}

#ifndef _WIN32
// A disk that takes no more while the read's scratch file is written (here
// a limit on file sizes the spool passes): the run-time write error, no
// completion, and no scratch file left.
TEST(SingleReadTest, AFullDiskWhileReadingIsTheWriteError) {
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"), AllOutputsCfg());
  WriteBytes(dir.File("drawing.dxf"), LongDrawing());
  guarded_run::ChildConditions limited;
  limited.fileSizeLimit = 96 << 10;
  limited.timeoutSeconds = kTimeoutSeconds;
  RunResult run =
      guarded_run::RunProgramUnder(RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), limited);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err,
            "Runtime error 101: disk write error writing a temporary file beside out.sca\n");
  EXPECT_EQ(run.out.find("Done!"), std::string::npos);
  EXPECT_EQ(run.out.find("Processed:"), std::string::npos);
  // The SCASM output holds what was written before the first job read on:
  // the banner, the header and the aprons' title, and no trailer.
  const std::string scasm = MaskBannerDate(ReadBytes(dir.File("out.sca")));
  EXPECT_TRUE(scasm.starts_with(MaskedBanner()));
  EXPECT_TRUE(scasm.ends_with(";-----------[ APRONS ]" + std::string(54, '-') + "\r\n\r\n"));
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"drawing.dxf", "out.sca", "run.cfg"}));
}

// A run held at its second pass: the Scenery Maker output is a pipe, which
// the pass waits to open until the test reads it.
class HeldRun {
 public:
  HeldRun(const ScratchDir& dir, const std::string& drawing) : dir_(dir) {
    WriteBytes(dir.File("run.cfg"), AllOutputsCfg());
    WriteBytes(dir.File("drawing.dxf"), drawing);
    EXPECT_EQ(mkfifo(dir.File("out.sm").c_str(), 0600), 0);
    child_ = fork();
    if (child_ == 0) {
      int out = open(dir.File("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = open(dir.File("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      execl(RUNVANE_BINARY, RUNVANE_BINARY, "--no-signal", "run.cfg", nullptr);
      _exit(127);
    }
  }
  ~HeldRun() {
    if (child_ > 0 && !waited_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }

  // Until the SCASM output is complete: the run then waits at the pipe.
  bool WaitForTheSecondPass() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (FileExists(dir_.File("out.sca")) &&
          ReadBytes(dir_.File("out.sca")).ends_with(TrailerLine())) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // The files the run holds open in the scratch folder that no name leads to.
  int UnnamedFilesHeld() const {
    int count = 0;
    const fs::path fds = fs::path("/proc") / std::to_string(child_) / "fd";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fds, ignored)) {
      std::string target = fs::read_symlink(entry.path(), ignored).string();
      if (target.starts_with(dir_.path().string()) && target.ends_with(" (deleted)")) ++count;
    }
    return count;
  }

  // Reads the pipe to its end: the Scenery Maker output.
  std::string ReadTheSecondOutput() {
    std::string text;
    int fd = open(dir_.File("out.sm").c_str(), O_RDONLY);
    char chunk[65536];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
      text.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
  }

  // The exit code, or 128 and the signal.
  int Wait() {
    int status = 0;
    waitpid(child_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  pid_t Pid() const { return child_; }

 private:
  const ScratchDir& dir_;
  pid_t child_ = -1;
  bool waited_ = false;
};

// Ended by a signal while the scratch file is in use.
TEST(SingleReadTest, ASignalLeavesNoScratchFile) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc to see the open files";
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    ScratchDir dir;
    HeldRun run(dir, LongDrawing());
    ASSERT_TRUE(run.WaitForTheSecondPass());
    EXPECT_EQ(run.UnnamedFilesHeld(), 1);
    kill(run.Pid(), signal);
    EXPECT_EQ(run.Wait(), 128 + signal);
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"drawing.dxf", "out.sca", "out.sm",
                                                         "run.cfg", "stderr.txt", "stdout.txt"}));
  }
}

// Once read, the drawing may go away or change: the later passes write what
// the first one read.
TEST(SingleReadTest, TheDrawingGoneOrChangedAfterTheReadDoesNotMatter) {
  CleanRun clean(LongDrawing());
  const std::vector<std::pair<const char*, void (*)(const ScratchDir&)>> changes = {
      {"removed", [](const ScratchDir& dir) { fs::remove(dir.File("drawing.dxf")); }},
      {"rewritten",
       [](const ScratchDir& dir) {
         WriteBytes(dir.File("drawing.dxf"), DxfDrawing(DxfLine("3", "1", "2", "3", "4")));
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    HeldRun run(dir, LongDrawing());
    ASSERT_TRUE(run.WaitForTheSecondPass());
    change(dir);
    const std::string sceneryMaker = run.ReadTheSecondOutput();
    EXPECT_EQ(run.Wait(), 0) << ReadBytes(dir.File("stderr.txt"));
    EXPECT_EQ(MaskBannerDate(sceneryMaker), clean.File("out.sm"));
    EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.bgc"))), clean.File("out.bgc"));
    EXPECT_EQ(MaskConsole(ReadBytes(dir.File("stdout.txt"))), MaskConsole(clean.run.out));
    EXPECT_EQ(ReadBytes(dir.File("stderr.txt")), "");
  }
}
#endif  // _WIN32

}  // namespace
}  // namespace runvane_test
