// The one replacement of an output, alike on every system: the earlier file
// stays until the complete one takes its place, nothing is left of a run
// that gives up, a file that takes the place meanwhile is never replaced,
// and only a regular file or nothing is a place for an output. The names of
// files by their parts come first: the replacement is built on them.
#include "atomic_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_errors.h"
#include "path_names.h"
#include "test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;
using scenery::AtomicOutput;
using testing_support::FolderNames;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

TEST(PathNames, FolderAndName) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  for (const Case& c : {Case{"out.svg", "", "out.svg"}, Case{"site/out.svg", "site/", "out.svg"},
                        Case{"/srv/site/out.dxf", "/srv/site/", "out.dxf"},
                        Case{"site/", "site/", ""}, Case{"/out", "/", "out"}}) {
    EXPECT_EQ(scenery::FolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(scenery::NameOfPath(c.path), c.name) << c.path;
  }
  EXPECT_EQ(scenery::PathInFolder("", "a.dxf"), "a.dxf");
  EXPECT_EQ(scenery::PathInFolder("in", "site.shp"), "in/site.shp");
  EXPECT_EQ(scenery::PathInFolder("in/", "site.shp"), "in/site.shp");
  EXPECT_TRUE(scenery::IsAbsolutePath("/srv/out.dxf"));
  EXPECT_FALSE(scenery::IsAbsolutePath("srv/out.dxf"));
  EXPECT_FALSE(scenery::IsAbsolutePath(""));
}

// As the standard library's paths replace an extension, for the names a CFG
// file's outputs are made from.
TEST(PathNames, ExtensionReplacedAsTheStandardLibraryDoes) {
  for (const char* path : {"airport.dxf", "work/ab.c.dxf", "plain", "dir.x/file", ".hidden",
                           "..bashrc", "a.", "dir/.dxf", ".", "..", "dir/", "a..b"}) {
    EXPECT_EQ(scenery::WithExtension(path, ".sca"),
              fs::path(path).replace_extension(".sca").generic_string())
        << path;
  }
}

// Takes the place of `path` and writes `line` under the temporary name;
// false when either fails.
bool WriteUnplaced(AtomicOutput& output, const std::string& path, std::string_view line) {
  std::string problem;
  scenery::OutputFile out;
  if (!output.Resolve(path, true, problem) || !output.Begin(out)) return false;
  out.Line(line);
  return out.Close();
}

std::string Commit(AtomicOutput& output) {
  std::string problem;
  EXPECT_TRUE(output.Commit(problem)) << problem;
  return problem;
}

TEST(OutputReplacement, TheEarlierFileStaysUntilTheCompleteOneTakesItsPlace) {
  ScratchDir dir;
  const std::string path = dir.File("picture.svg");
  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "replacing" : "made afresh");
    if (earlier) WriteBytes(path, "earlier");
    AtomicOutput output;
    std::string problem;
    ASSERT_TRUE(output.Resolve(path, true, problem)) << problem;
    EXPECT_EQ(output.TargetExists(), earlier);
    scenery::OutputFile out;
    ASSERT_TRUE(output.Begin(out));
    // Errors name the output as it was given, not its temporary file.
    EXPECT_EQ(out.Name(), path);
    out.Line("complete");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(FolderNames(dir.path()).size(), earlier ? 2u : 1u);
    if (earlier) {
      EXPECT_EQ(ReadBytes(path), "earlier");
    }
    ASSERT_TRUE(output.StillAsFound(problem)) << problem;
    Commit(output);
    EXPECT_EQ(ReadBytes(path), "complete\r\n");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"picture.svg"});
  }
}

TEST(OutputReplacement, AnOutputGivenUpLeavesNothing) {
  ScratchDir dir;
  const std::string path = dir.File("out.dxf");
  WriteBytes(path, "earlier");
  for (bool abandoned : {true, false}) {
    {
      AtomicOutput output;
      ASSERT_TRUE(WriteUnplaced(output, path, "half"));
      if (abandoned) output.Abandon();
    }  // else its end removes the temporary file
    EXPECT_EQ(ReadBytes(path), "earlier");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"out.dxf"});
  }
}

// A file that took the place during the run is another's: it stays, and
// the output is not put in place.
TEST(OutputReplacement, AFileThatTookThePlaceIsNeverReplaced) {
  ScratchDir dir;
  const std::string path = dir.File("out.dxf");
  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "replaced meanwhile" : "appeared meanwhile");
    fs::remove(path);
    if (earlier) WriteBytes(path, "earlier");
    AtomicOutput output;
    ASSERT_TRUE(WriteUnplaced(output, path, "mine"));
    std::string problem;
    // Made beside it first, so that it is another file whatever the system
    // numbers its files by.
    WriteBytes(dir.File("theirs"), "theirs");
    fs::rename(dir.File("theirs"), path);
    EXPECT_FALSE(output.StillAsFound(problem));
    EXPECT_EQ(problem, earlier ? "was replaced during the run" : "appeared during the run");
    problem.clear();
    EXPECT_FALSE(output.Commit(problem));
    if (!earlier) {
      EXPECT_EQ(problem, "it appeared during the run");
    }
    EXPECT_EQ(ReadBytes(path), "theirs");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"out.dxf"});
  }
}

// Whether the system makes files without names in `folder`.
bool MakesUnnamedFiles(const fs::path& folder) {
  namespace platform = scenery::platform;
  platform::HeldFolder held;
  platform::FileHandle kept = platform::kNoFile;
  if (!held.Open(folder.string())) return false;
  const platform::FileHandle file = held.CreateUnnamed(kept);
  if (file == platform::kNoFile) return false;
  platform::Close(file);
  platform::Close(kept);
  return true;
}

// Written without a name where the system can (a run of many files in one
// folder), an output keeps every rule of one written under a temporary name.
TEST(OutputReplacement, AnOutputWrittenUnnamedKeepsTheRules) {
  enum class Then { Committed, Abandoned, TheirsAppeared, Replacing };
  for (Then then : {Then::Committed, Then::Abandoned, Then::TheirsAppeared, Then::Replacing}) {
    SCOPED_TRACE(static_cast<int>(then));
    ScratchDir dir;
    const std::string path = dir.File("EGLL.dxf");
    if (then == Then::Replacing) WriteBytes(path, "earlier");
    {
      AtomicOutput output;
      output.WriteUnnamed();
      ASSERT_TRUE(WriteUnplaced(output, path, "complete"));
      // Nothing of it is in the folder yet where the system makes files
      // without names; a file that was there is replaced through a
      // temporary name.
      const std::size_t pending = then == Then::Replacing || !MakesUnnamedFiles(dir.path()) ? 1 : 0;
      EXPECT_EQ(FolderNames(dir.path()).size(), pending + (then == Then::Replacing ? 1 : 0));
      std::string problem;
      switch (then) {
        case Then::Committed:
        case Then::Replacing:
          ASSERT_TRUE(output.StillAsFound(problem)) << problem;
          Commit(output);
          EXPECT_EQ(ReadBytes(path), "complete\r\n");
          break;
        case Then::Abandoned:
          output.Abandon();
          break;
        case Then::TheirsAppeared:
          WriteBytes(path, "theirs");
          EXPECT_FALSE(output.Commit(problem));
          EXPECT_EQ(problem, "it appeared during the run");
          EXPECT_EQ(ReadBytes(path), "theirs");
          break;
      }
    }
    EXPECT_EQ(FolderNames(dir.path()), then == Then::Abandoned
                                           ? std::vector<std::string>{}
                                           : std::vector<std::string>{"EGLL.dxf"});
  }
}

TEST(OutputReplacement, OnlyARegularFileOrNothingIsAPlaceForAnOutput) {
  ScratchDir dir;
  fs::create_directory(dir.path() / "folder");
  AtomicOutput output;
  std::string problem;
  EXPECT_FALSE(output.Resolve(dir.File("folder"), true, problem));
  EXPECT_EQ(problem, dir.File("folder") + " is a folder, not a regular file");
  // A folder that is not there holds no output.
  ASSERT_TRUE(output.Resolve(dir.File("absent/out.svg"), true, problem));
  EXPECT_FALSE(output.FolderHeld());
  scenery::OutputFile out;
  EXPECT_FALSE(output.Begin(out));
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"folder"});
}

TEST(OutputReplacement, TwoOutputsOfOneNameAreOneTarget) {
  ScratchDir dir;
  AtomicOutput first;
  AtomicOutput second;
  AtomicOutput other;
  std::string problem;
  ASSERT_TRUE(first.Resolve(dir.File("out.dxf"), true, problem));
  ASSERT_TRUE(second.Resolve(dir.File("./out.dxf"), false, problem));
  ASSERT_TRUE(other.Resolve(dir.File("out.cfg"), false, problem));
  EXPECT_TRUE(first.SameTargetAs(second));
  EXPECT_FALSE(first.SameTargetAs(other));
}

#ifndef _WIN32  // links, pipes, permissions and signals as POSIX systems have them
TEST(OutputReplacement, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  ScratchDir dir;
  fs::create_directory(dir.path() / "real");
  WriteBytes(dir.File("real/picture.svg"), "earlier");
  fs::create_symlink("real/picture.svg", dir.path() / "picture.svg");
  AtomicOutput output;
  std::string problem;
  ASSERT_TRUE(output.Resolve(dir.File("picture.svg"), true, problem));
  EXPECT_EQ(output.Target(), dir.File("real/picture.svg"));
  scenery::OutputFile out;
  ASSERT_TRUE(output.Begin(out));
  out.Line("new");
  ASSERT_TRUE(out.Close());
  Commit(output);
  EXPECT_EQ(fs::read_symlink(dir.path() / "picture.svg"), "real/picture.svg");
  EXPECT_EQ(ReadBytes(dir.File("real/picture.svg")), "new\r\n");
  // Not followed, the link itself is no regular file.
  EXPECT_FALSE(output.Resolve(dir.File("picture.svg"), false, problem));
  EXPECT_EQ(problem, dir.File("picture.svg") + " is a symbolic link, not a regular file");
}

TEST(OutputReplacement, PipesAndLoopsAreRefusedAndPermissionsKept) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
  fs::create_symlink("loop", dir.path() / "loop");
  AtomicOutput output;
  std::string problem;
  EXPECT_FALSE(output.Resolve(dir.File("pipe"), true, problem));
  EXPECT_EQ(problem, dir.File("pipe") + " is a pipe, not a regular file");
  EXPECT_FALSE(output.Resolve(dir.File("loop"), true, problem));
  EXPECT_EQ(problem, dir.File("loop") + " is a chain of too many links, not a regular file");

  WriteBytes(dir.File("kept.txt"), "earlier");
  fs::permissions(dir.File("kept.txt"), fs::perms(0640));
  ASSERT_TRUE(output.Resolve(dir.File("kept.txt"), true, problem));
  scenery::OutputFile out;
  ASSERT_TRUE(output.Begin(out));
  ASSERT_TRUE(out.Close());
  Commit(output);
  EXPECT_EQ(fs::status(dir.File("kept.txt")).permissions(), fs::perms(0640));
}

// A run that ends by exit() (a run-time error) or by an ending signal while
// its output is unfinished leaves no temporary file behind.
TEST(OutputReplacement, AnAbnormalEndRemovesTheTemporaryFile) {
  for (int ending : {0, SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(ending);
    ScratchDir dir;
    WriteBytes(dir.File("out.svg"), "earlier");
    pid_t child = fork();
    if (child == 0) {
      AtomicOutput output;
      std::string problem;
      scenery::OutputFile out;
      if (!output.Resolve(dir.File("out.svg"), true, problem) || !output.Begin(out)) _exit(99);
      out.Line("half");
      out.Flush();
      if (ending == 0) std::exit(3);
      raise(ending);
      _exit(98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (ending == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending) << status;
    }
    EXPECT_EQ(ReadBytes(dir.File("out.svg")), "earlier");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"out.svg"});
  }
}
#endif  // _WIN32

}  // namespace
