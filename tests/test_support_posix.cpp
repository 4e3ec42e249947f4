// Scratch folders and program runs on POSIX systems: mkdtemp, fork and exec.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "test_support.h"

namespace testing_support {

std::string MissingFolderReason() {
  return "The system's reason: No such file or directory\n";
}

ScratchDir::ScratchDir() {
  // mkdtemp replaces the six X characters in place, which is why it gets a writable string, and it
  // creates the folder under a name not yet in use.
  std::string pattern = (std::filesystem::temp_directory_path() / "scenery-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

namespace {

// Starts `program` in `workDir` with stdin from an empty file and both streams
// going to files, so a large output cannot block the child. With
// `readOnlyOut` stdout is opened for reading only, so every write fails.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir, const std::string& inPath,
                   const std::string& outPath, const std::string& errPath, bool readOnlyOut) {
  pid_t child = fork();
  if (child == 0) {
    int in = open(inPath.c_str(), O_RDONLY);
    int out = readOnlyOut ? open(outPath.c_str(), O_RDONLY)
                          : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // From here on the child's standard streams are the three files, and exec keeps them.
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The folder changes only after the stream files are open, so their paths still resolve from
    // the parent's folder, while a relative program path resolves from workDir. _exit leaves the
    // child without running the parent's exit handlers or flushing its copied buffers.
    if (chdir(workDir.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the arguments by this null pointer. The others point into program and
    // args, which stay alive until the exec.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails, so a program that cannot be started shows up as exit code
    // 127.
    _exit(127);
  }
  return child;
}

void TakeStatus(int status, RunResult& result) {
  // Death by a signal is folded into the exit code as a shell does: SIGKILL, number 9, gives 128 +
  // 9 = 137. The signal field tells this apart from a program that itself returns 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir) {
  // The captured streams get a folder of their own, so they do not turn up when a test lists
  // workDir.
  ScratchDir capture;
  const std::string inPath = capture.File("stdin");
  const std::string outPath = capture.File("stdout");
  const std::string errPath = capture.File("stderr");
  WriteBytes(inPath, "");
  pid_t child = StartProgram(program, args, workDir, inPath, outPath, errPath, false);
  RunResult result;
  int status = 0;
  // Waits without a limit. The output files are read only after the child has ended.
  waitpid(child, &status, 0);
  TakeStatus(status, result);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

namespace {

RunResult RunWithDeadline(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workDir, int seconds, bool unwritableConsole) {
  ScratchDir capture;
  const std::string inPath = capture.File("stdin");
  const std::string outPath = capture.File("stdout");
  const std::string errPath = capture.File("stderr");
  WriteBytes(inPath, "");
  // The read-only open in StartProgram does not create the file, so it has to exist beforehand.
  WriteBytes(outPath, "");
  // The steady clock is not moved by changes to the system time. The limit is taken before the
  // fork, so starting up counts towards it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  pid_t child = StartProgram(program, args, workDir, inPath, outPath, errPath, unwritableConsole);
  RunResult result;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls every 2 ms and
  // ends once the child has been collected.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      // The killed child still has to be collected, which also fills in the status that TakeStatus
      // decodes as signal 9.
      waitpid(child, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  TakeStatus(status, result);
  // With an unwritable console nothing can have reached the file, so out stays empty.
  if (!unwritableConsole) result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

}  // namespace

RunResult RunProgramWithTimeout(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workDir, int seconds) {
  return RunWithDeadline(program, args, workDir, seconds, false);
}

RunResult RunProgramWithUnwritableConsole(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const std::string& workDir, int seconds) {
  return RunWithDeadline(program, args, workDir, seconds, true);
}

bool MakeFullDevice(const std::string& path) {
  // The kernel picks the driver by the device numbers, not by the path, so the node behaves the
  // same in any folder. Without the privilege to make nodes, mknod fails and the result is false.
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
}

bool MakeZeroDevice(const std::string& path) {
  return mknod(path.c_str(), S_IFCHR | 0444, makedev(1, 5)) == 0;
}

}  // namespace testing_support
