// Tools for the runs of prepdxf that must fail cleanly: drawings to convert,
// a folder listing, runs through the shell (closed streams, file size limits,
// another user), and a run whose stdout is a pipe nobody reads.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "prepdxf_run.h"

namespace prepdxf_test {

// `count` open lines, each on a layer of its own ("L0", "L1", ...).
inline std::string LinesOnLayers(int count) {
  std::string entities;
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    entities +=
        LfLines({"  0", "LINE", "  8", "L" + n, " 10", n, " 20", "0", " 11", n, " 21", "1"});
  }
  return LfDrawing(entities);
}

// `count` GeoJSON line strings on one layer.
inline std::string GeoJsonLines(int count) {
  std::string text = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    text += std::string(i > 0 ? "," : "") +
            "{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"LineString\","
            "\"coordinates\":[[" +
            n + ",0],[" + n + ",1]]}}";
  }
  return text + "]}\n";
}

// Runs `script` with /bin/sh in `dir`; "$P" in it is the prepdxf binary.
inline RunResult RunShell(const std::string& script, const std::string& dir, int seconds = 60) {
  return RunProgramWithTimeout("/bin/sh", {"-c", "P='" PREPDXF_BINARY "'; " + script}, dir,
                               seconds);
}

// A run of prepdxf with stdout on a pipe that is not read, so that it blocks
// once its report fills the pipe.
class BlockedRun {
 public:
  // With `readerGone` the read end is closed before the run starts.
  BlockedRun(const std::vector<std::string>& args, const std::string& dir,
             bool readerGone = false) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    readEnd_ = pipeEnds[0];
    pid_ = fork();
    if (pid_ == 0) {
      int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, 0);
      dup2(pipeEnds[1], 1);
      dup2(devNull, 2);
      close(pipeEnds[0]);
      if (chdir(dir.c_str()) != 0) _exit(127);
      std::vector<char*> argv{const_cast<char*>(PREPDXF_BINARY)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(PREPDXF_BINARY, argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    if (readerGone) {
      close(readEnd_);
      readEnd_ = -1;
    }
  }
  ~BlockedRun() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (readEnd_ >= 0) close(readEnd_);
  }
  BlockedRun(const BlockedRun&) = delete;
  BlockedRun& operator=(const BlockedRun&) = delete;

  bool Started() const { return pid_ > 0; }
  // Sends `signalNumber` and returns the signal that ended the run (0: none).
  int EndBy(int signalNumber) {
    kill(pid_, signalNumber);
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  // Waits for the end: the exit code, or 128 plus the signal.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  bool StillRunning() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
  int readEnd_ = -1;
  bool ended_ = false;
};

}  // namespace prepdxf_test
