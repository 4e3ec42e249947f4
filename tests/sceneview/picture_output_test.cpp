// The picture is replaced only by a complete one: written beside OUT.svg
// (beside the file a link leads to, which stays) and renamed into place.
// A full disk or an interrupted run leaves an earlier picture byte for byte
// and no temporary file; a place that cannot be replaced whole (a folder, a
// pipe, a device) is refused before anything is read or made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sceneview_run.h"
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "guarded_run.h"
#endif

namespace {

using namespace sceneview_test;
namespace fs = std::filesystem;

const std::string kRunvaneCfg =
    Lines({"INPUT drawing.dxf", "OUTPUT out.sca", "DEGLAT 45", "MINLAT 30", "SECLAT 15", "DEGLON 9",
           "MINLON 12", "SECLON 5", "HEIGHT 120"});
const std::string kAirportCfg = Lines({"INPUT drawing.dxf", "AIRPORTOUT out.apt"});

// An earlier picture, as a viewer left it.
const std::string kEarlier =
    Lines({R"(<?xml version="1.0" encoding="US-ASCII"?>)", "<svg>earlier</svg>"});

struct Mode {
  const char* name;
  std::vector<std::string> options;
  std::string cfg;
  // The fatal-error lines of a picture whose place is `problem`.
  std::string (*refusal)(const std::string& picture, const std::string& problem);
};

const Mode kModes[] = {
    {"runvane",
     {},
     kRunvaneCfg,
     [](const std::string& picture, const std::string& problem) {
       return "Fatal Error - Unable to write picture file " + picture + "\n" + problem + "\n";
     }},
    {"tarnook",
     {"--airport"},
     kAirportCfg,
     [](const std::string& picture, const std::string& problem) {
       return "Fatal Error (005): Unable to open Output File " + picture + "\n" + problem + "\n";
     }},
};

int FatalExitOf(const Mode& mode) {
  return mode.options.empty() ? 1 : 8;
}

// `count` aprons, each a square of its own.
std::string Aprons(int count) {
  std::string entities;
  for (int i = 0; i < count; ++i) {
    const std::string x = std::to_string(i * 20);
    const std::string right = std::to_string(i * 20 + 10);
    entities += DxfPolyline("4", {{x, "0"}, {right, "0"}, {right, "10"}, {x, "10"}});
  }
  return DxfDrawing(entities);
}

// The mode's run.cfg and `drawing` as drawing.dxf.
void WriteInputs(const ScratchDir& dir, const Mode& mode, const std::string& drawing) {
  WriteBytes(dir.File("run.cfg"), mode.cfg);
  WriteBytes(dir.File("drawing.dxf"), drawing);
}

std::vector<std::string> Args(const Mode& mode, const std::string& picture) {
  std::vector<std::string> args = mode.options;
  args.push_back("run.cfg");
  args.push_back(picture);
  return args;
}

TEST(PictureOutput, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    ScratchDir dir;
    WriteInputs(dir, mode, Aprons(2));
    fs::create_directory(dir.path() / "pictures");
    WriteBytes(dir.File("pictures/site.svg"), kEarlier);
    std::vector<std::string> made = {"pictures/site.svg"};
#ifndef _WIN32  // Windows lets only administrators make symbolic links
    fs::create_symlink("pictures/site.svg", dir.path() / "site.svg");
    made.push_back("site.svg");
#endif
    for (const std::string& picture : made) {
      RunResult run = RunProgram(SCENEVIEW_BINARY, Args(mode, picture), dir.path().string());
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_NE(run.out.find("Picture written: " + picture + "\n"), std::string::npos) << run.out;
      const std::string drawn = ReadBytes(dir.File("pictures/site.svg"));
      EXPECT_EQ(drawn.substr(drawn.size() - 8), "</svg>\r\n");
      EXPECT_EQ(FolderNames(dir.path() / "pictures"), std::vector<std::string>{"site.svg"});
    }
#ifndef _WIN32
    EXPECT_EQ(fs::read_symlink(dir.path() / "site.svg"), "pictures/site.svg");
#endif
  }
}

struct RefusedPlace {
  const char* label;
  // Makes OUT.svg in the folder; false when it cannot be made here.
  bool (*make)(const ScratchDir& dir);
  const char* kind;
};

const RefusedPlace kRefusedPlaces[] = {
    {"Folder", [](const ScratchDir& dir) { return fs::create_directory(dir.File("out.svg")); },
     "a folder"},
#ifndef _WIN32
    {"Pipe", [](const ScratchDir& dir) { return mkfifo(dir.File("out.svg").c_str(), 0644) == 0; },
     "a pipe"},
    // A full device of our own; made only where the tests may make nodes.
    {"Device", [](const ScratchDir& dir) { return MakeFullDevice(dir.File("out.svg")); },
     "a device"},
#endif
};

// Refused at once: even a CFG file that does not exist is not looked for.
TEST(PictureOutput, APlaceThatCannotBeReplacedWholeIsRefusedAtOnce) {
  for (const RefusedPlace& place : kRefusedPlaces) {
    for (const Mode& mode : kModes) {
      SCOPED_TRACE(std::string(place.label) + " " + mode.name);
      ScratchDir dir;
      if (!place.make(dir)) GTEST_SKIP() << place.label << " cannot be made here";
      const std::vector<std::string> before = FolderNames(dir.path());
      std::vector<std::string> args = mode.options;
      args.insert(args.end(), {"absent.cfg", "out.svg"});
      RunResult run = RunProgramWithTimeout(SCENEVIEW_BINARY, args, dir.path().string(), 30);
      ASSERT_FALSE(run.timedOut);
      EXPECT_EQ(run.exitCode, FatalExitOf(mode));
      EXPECT_EQ(run.err, mode.refusal("out.svg", "out.svg is " + std::string(place.kind) +
                                                     ", not a regular file"));
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(FolderNames(dir.path()), before);
    }
  }
}

#ifndef _WIN32  // file size limits and signals: POSIX only
// A file size limit fails the writes as a full disk does.
TEST(PictureOutput, AFullDiskLeavesTheEarlierPicture) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    ScratchDir dir;
    // A picture of some 100 KB, past the limit.
    WriteInputs(dir, mode, Aprons(2000));
    WriteBytes(dir.File("picture.svg"), kEarlier);
    const std::vector<std::string> before = FolderNames(dir.path());
    guarded_run::ChildConditions limited;
    limited.fileSizeLimit = 16384;
    RunResult run = guarded_run::RunProgramUnder(SCENEVIEW_BINARY, Args(mode, "picture.svg"),
                                                 dir.path().string(), limited);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 101);
    EXPECT_EQ(run.err, "Runtime error 101: disk write error writing picture.svg\n");
    EXPECT_TRUE(ReadBytes(dir.File("picture.svg")) == kEarlier);
    EXPECT_EQ(FolderNames(dir.path()), before);
  }
}

// Whether a temporary picture (".NAME.TAG.tmp") is in `folder`.
bool HoldsTemporaryFile(const fs::path& folder) {
  for (const std::string& name : FolderNames(folder)) {
    if (name.front() == '.' && name.ends_with(".tmp")) return true;
  }
  return false;
}

// Whether the run has begun to write picture.svg, which held kEarlier: under
// a temporary name, or in its place.
bool WritingBegun(const ScratchDir& dir) {
  std::error_code error;
  return HoldsTemporaryFile(dir.path()) ||
         fs::file_size(dir.File("picture.svg"), error) != kEarlier.size();
}

// Ends the run by `signalNumber` once its picture is being written; the
// signal that ended it, 0 when it ended before.
int InterruptWhileWriting(const ScratchDir& dir, const std::vector<std::string>& args,
                          int signalNumber) {
  pid_t child = fork();
  if (child == 0) {
    int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(SCENEVIEW_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(SCENEVIEW_BINARY, argv.data());
    _exit(127);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  bool ended = false;
  while (!WritingBegun(dir) && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!ended) {
    kill(child, signalNumber);
    waitpid(child, &status, 0);
  }
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(PictureOutput, AnInterruptedRunLeavesNoTemporaryFile) {
  // Large enough that the picture takes a while to write.
  const std::string drawing = Aprons(60000);
  for (int signalNumber : {SIGINT, SIGTERM}) {
    for (const Mode& mode : kModes) {
      SCOPED_TRACE(std::string(mode.name) + " " + std::to_string(signalNumber));
      ScratchDir dir;
      WriteInputs(dir, mode, drawing);
      WriteBytes(dir.File("picture.svg"), kEarlier);
      const std::vector<std::string> before = FolderNames(dir.path());
      const int ended = InterruptWhileWriting(dir, Args(mode, "picture.svg"), signalNumber);
      if (ended == 0) GTEST_SKIP() << "the picture was written before the run could be stopped";
      EXPECT_EQ(ended, signalNumber);
      EXPECT_EQ(ReadBytes(dir.File("picture.svg")), kEarlier);
      EXPECT_EQ(FolderNames(dir.path()), before);
    }
  }
}
#endif  // _WIN32

}  // namespace
