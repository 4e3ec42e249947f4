// Shared test tools: scratch folders, whole files as bytes, running a built
// program, and small drawings built line by line.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }
  // The names of the files in the folder, sorted.
  std::vector<std::string> FileNames() const;

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

struct RunResult {
  int exitCode = -1;
  std::string out;        // stdout
  std::string err;        // stderr
  int signal = 0;         // the signal that ended the program, 0 when it exited
  bool timedOut = false;  // killed by RunProgramWithTimeout
};

// Runs `program` with `args` in `workDir`, stdin from /dev/null, both streams
// captured (so they are not terminals).
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir);

// As RunProgram, but a program still running after `seconds` is killed and
// the result says it timed out, so that a hang fails the test instead of
// blocking the whole test run.
RunResult RunProgramWithTimeout(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workDir, int seconds);

// As RunProgramWithTimeout, but every write to stdout fails: it goes to a
// scratch file opened for reading only.
RunResult RunProgramWithUnwritableConsole(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const std::string& workDir, int seconds);

// Joins lines with the given line end (CR LF by default) after each line.
std::string Lines(std::initializer_list<std::string_view> lines, std::string_view end = "\r\n");

// Drawing builders in the fixed R12 layout the reader counts:
// LINE: name, two group pairs (5 handle, 8 key), 10/20/30, 11/21/31, then "0".
std::string DxfLine(std::string_view key, std::string_view x1, std::string_view y1,
                    std::string_view x2, std::string_view y2);
// POLYLINE with its VERTEX entities and SEQEND; the polyline carries `key`.
std::string DxfPolyline(std::string_view key,
                        std::vector<std::pair<std::string, std::string>> vertices);
// A complete drawing: section lines around the entities, then EOF.
std::string DxfDrawing(std::string_view entities);

// The banner's date line varies with the clock; this replaces it by a fixed
// marker after checking its shape. Fails the current test on a bad shape.
std::string MaskBannerDate(std::string text);
inline constexpr std::string_view kBannerDateMarker = ";<banner date>";

// The line of the system's reason after a fatal error for a file that
// cannot be created because its folder is missing, in the system's words.
std::string MissingFolderReason();

#ifndef _WIN32
// Makes, at `path` in a scratch folder, a device of our own like the system's
// "full" (every write fails for want of space) or "zero" (endless zeros), so
// that no test touches the system's device nodes. False where making device
// nodes is not permitted; the caller then skips.
bool MakeFullDevice(const std::string& path);
bool MakeZeroDevice(const std::string& path);
#endif

}  // namespace testing_support
