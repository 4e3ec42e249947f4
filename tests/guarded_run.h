// Running a built program under conditions the plain runs do not set: a limit
// on the size of every file it writes, so that a file growing without end is
// stopped, and a standard output that is a pipe whose reader is gone.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace guarded_run {

struct ChildConditions {
  // Most bytes any one file of the program may hold; 0 for no limit. A write
  // past it ends the program by SIGXFSZ.
  rlim_t fileSizeLimit = 0;
  // Standard output is a pipe whose reading end is closed before the start.
  bool stdoutClosedPipe = false;
  int timeoutSeconds = 60;
};

// As testing_support::RunProgramWithTimeout, under `conditions`; `out` stays
// empty for a closed pipe.
inline testing_support::RunResult RunProgramUnder(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const std::string& workDir,
                                                  const ChildConditions& conditions) {
  testing_support::ScratchDir capture;
  const std::string outPath = capture.File("stdout");
  const std::string errPath = capture.File("stderr");
  const std::string inPath = capture.File("stdin");
  testing_support::WriteBytes(inPath, "");
  int pipeEnds[2] = {-1, -1};
  if (conditions.stdoutClosedPipe && pipe(pipeEnds) == 0) close(pipeEnds[0]);
  pid_t child = fork();
  if (child == 0) {
    int in = open(inPath.c_str(), O_RDONLY);
    int out = conditions.stdoutClosedPipe
                  ? pipeEnds[1]
                  : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The program must meet the closed pipe with the signal's own default,
    // whatever the test runner set for itself.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    if (conditions.fileSizeLimit > 0) {
      rlimit limit{conditions.fileSizeLimit, conditions.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (chdir(workDir.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  testing_support::RunResult result;
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(conditions.timeoutSeconds);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (!conditions.stdoutClosedPipe) result.out = testing_support::ReadBytes(outPath);
  result.err = testing_support::ReadBytes(errPath);
  return result;
}

}  // namespace guarded_run
