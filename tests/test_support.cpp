#include "test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace testing_support {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scenery-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

namespace {

// Starts `program` in `workDir` with stdin from /dev/null and both streams
// going to files, so a large output cannot block the child.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir, const std::string& outPath,
                   const std::string& errPath) {
  pid_t child = fork();
  if (child == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (chdir(workDir.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

void TakeStatus(int status, RunResult& result) {
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir) {
  ScratchDir capture;
  std::string outPath = capture.File("stdout");
  std::string errPath = capture.File("stderr");
  pid_t child = StartProgram(program, args, workDir, outPath, errPath);
  RunResult result;
  int status = 0;
  waitpid(child, &status, 0);
  TakeStatus(status, result);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

RunResult RunProgramWithTimeout(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workDir, int seconds) {
  ScratchDir capture;
  std::string outPath = capture.File("stdout");
  std::string errPath = capture.File("stderr");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  pid_t child = StartProgram(program, args, workDir, outPath, errPath);
  RunResult result;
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
  TakeStatus(status, result);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

std::string Lines(std::initializer_list<std::string_view> lines, std::string_view end) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append(end);
  }
  return text;
}

std::string DxfLine(std::string_view key, std::string_view x1, std::string_view y1,
                    std::string_view x2, std::string_view y2) {
  return Lines({"LINE", "  5", "2A", "  8", key, " 10", x1, " 20", y1, " 30", "0.0", " 11", x2,
                " 21", y2, " 31", "0.0", "  0"});
}

std::string DxfPolyline(std::string_view key,
                        std::vector<std::pair<std::string, std::string>> vertices) {
  std::string text = Lines({"POLYLINE", "  5", "1F", "  8", key, " 66", "1", " 10", "0.0", " 20",
                            "0.0", " 30", "0.0", " 70", "1", "  0"});
  for (const auto& [x, y] : vertices) {
    text += Lines({"VERTEX", "  5", "20", "  8", key, " 10", x, " 20", y, " 30", "0.0", "  0"});
  }
  text += Lines({"SEQEND", "  5", "21", "  8", key, "  0"});
  return text;
}

std::string DxfDrawing(std::string_view entities) {
  std::string text = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"});
  text.append(entities);
  text += Lines({"ENDSEC", "  0", "EOF"});
  return text;
}

std::string MaskBannerDate(std::string text) {
  static const std::regex dateLine(
      ";                              \\d\\d-\\d\\d-\\d\\d at \\d\\d:\\d\\d"
      "                               \r\n");
  std::smatch found;
  if (!std::regex_search(text, found, dateLine)) {
    ADD_FAILURE() << "no banner date line in output";
    return text;
  }
  return text.replace(static_cast<std::size_t>(found.position(0)),
                      static_cast<std::size_t>(found.length(0)),
                      std::string(kBannerDateMarker) + "\r\n");
}

}  // namespace testing_support
