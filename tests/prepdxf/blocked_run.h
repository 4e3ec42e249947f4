// Tools for the runs of prepdxf that must fail cleanly: drawings to convert,
// a folder listing, runs through the shell (closed streams, file size limits,
// another user), and a run whose stdout is a pipe nobody reads until the
// test lets it go on.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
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

// Whether a temporary output file (".NAME.TAG.tmp") is in `folder`.
inline bool HoldsTemporaryFile(const std::filesystem::path& folder) {
  for (const std::string& name : FolderNames(folder)) {
    if (name.front() == '.' && name.ends_with(".tmp")) return true;
  }
  return false;
}

// Waits until a run has made its temporary output in `folder`; false when it
// has not within 30 seconds.
inline bool AwaitTemporaryFile(const std::filesystem::path& folder) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!HoldsTemporaryFile(folder)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A run of prepdxf with stdout on a pipe that is not read, so that it blocks
// once its report fills the pipe.
class BlockedRun {
 public:
  // With `readerGone` the read end is closed before the run starts; stderr
  // goes to `errPath` when one is given.
  BlockedRun(const std::vector<std::string>& args, const std::string& dir, bool readerGone = false,
             const std::string& errPath = "") {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    readEnd_ = pipeEnds[0];
    pid_ = fork();
    if (pid_ == 0) {
      int devNull = open("/dev/null", O_RDWR);
      int err =
          errPath.empty() ? devNull : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(devNull, 0);
      dup2(pipeEnds[1], 1);
      dup2(err, 2);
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
  // Reads stdout to its end, which lets a blocked run go on.
  std::string ReadAll() {
    std::string text;
    char buffer[65536];
    for (ssize_t got; readEnd_ >= 0 && (got = read(readEnd_, buffer, sizeof buffer)) != 0;) {
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  pid_t pid_ = -1;
  int readEnd_ = -1;
  bool ended_ = false;
};

}  // namespace prepdxf_test
