// OutputFile: lines from pieces with CR LF, creation, appending and the
// write errors that must not pass silently.
#include "output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "file_errors.h"
#include "path_forms.h"
#include "short_text.h"
#include "test_support.h"

#ifndef _WIN32
#include "file_size_limit.h"
#endif

namespace {

using scenery::OutputFile;
using testing_support::ReadBytes;
using testing_support::ScratchDir;

TEST(OutputFile, LineWritesItsPiecesAndCrLf) {
  ScratchDir dir;
  std::string path = dir.File("out.scm");
  OutputFile out;
  ASSERT_TRUE(out.Create(path));
  EXPECT_TRUE(out.IsOpen());
  const scenery::ShortText piece("ef");
  const std::string text = "gh";
  out.Line("ab", std::string_view("cd"), piece, text);
  out.Line();
  out.Line("; trailing blank ");
  out.Line(std::string_view("a\0b", 3));
  EXPECT_TRUE(out.Close());
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(ReadBytes(path), std::string("abcdefgh\r\n\r\n; trailing blank \r\na\0b\r\n", 36));
}

TEST(OutputFile, CreateEmptiesAnExistingFile) {
  ScratchDir dir;
  std::string path = dir.File("old.scm");
  testing_support::WriteBytes(path, "old content\r\n");
  OutputFile out;
  ASSERT_TRUE(out.Create(path));
  out.Line("new");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(OutputFile, NameIsKept) {
  ScratchDir dir;
  std::string path = dir.File("named.scm");
  OutputFile out;
  ASSERT_TRUE(out.Create(path));
  EXPECT_EQ(out.Name(), path);
  out.Close();
}

// The whole name is created, never the file its first 255 characters name,
// nor the file before a NUL in it.
TEST(OutputFile, CreatesTheWholeNameOrNone) {
  ScratchDir dir;
  testing_support::WriteBytes(dir.File("kept.scm"), "kept\r\n");
  OutputFile out;
#ifndef _WIN32  // Windows takes longer paths only in its own prefixed form
  const std::string start = dir.path().string() + "/";
  const std::string longName =
      start + path_forms::PaddedName("kept.scm", 255 - start.size()) + ".more";
  ASSERT_TRUE(out.Create(longName));
  EXPECT_EQ(out.Name(), longName);
  out.Line("new");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(dir.File("kept.scm.more")), "new\r\n");
#endif
  EXPECT_FALSE(out.Create(dir.File("kept.scm") + std::string(1, '\0') + ".bak"));
  EXPECT_FALSE(out.Create(dir.File("new") + std::string(1, '\0') + ".scm"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("new")));
  EXPECT_EQ(ReadBytes(dir.File("kept.scm")), "kept\r\n");
}

TEST(OutputFile, CreateFailsInAMissingFolder) {
  ScratchDir dir;
  OutputFile out;
  EXPECT_FALSE(out.Create(dir.File("no-such-folder/out.scm")));
  EXPECT_FALSE(out.IsOpen());
}

TEST(OutputFile, ManyLinesPastTheBuffer) {
  ScratchDir dir;
  std::string path = dir.File("big.scm");
  std::string expected;
  {
    OutputFile out;
    ASSERT_TRUE(out.Create(path));
    for (int i = 0; i < 20000; ++i) {
      std::string number = std::to_string(i);
      out.Line("Line ", number, " end");
      expected += "Line " + number + " end\r\n";
    }
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST(OutputFile, ReopenForAppendKeepsTheContent) {
  ScratchDir dir;
  std::string path = dir.File("append.scm");
  OutputFile out;
  ASSERT_TRUE(out.Create(path));
  out.Line("first");
  ASSERT_TRUE(out.ReopenForAppend());
  EXPECT_TRUE(out.IsOpen());
  out.Line("second");
  ASSERT_TRUE(out.ReopenForAppend());
  out.Line("third");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(path), "first\r\nsecond\r\nthird\r\n");
}

// Windows keeps the folder of an open file: a POSIX case only.
#ifndef _WIN32
TEST(OutputFile, ReopenForAppendFailsWhenTheFileIsGone) {
  ScratchDir dir;
  std::string folder = dir.File("sub");
  std::filesystem::create_directory(folder);
  std::string path = folder + "/gone.scm";
  OutputFile out;
  ASSERT_TRUE(out.Create(path));
  out.Line("x");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(out.ReopenForAppend());
}
#endif  // _WIN32

// A device of our own like the system's "full" (POSIX): a disk that is always full.
#ifndef _WIN32

TEST(OutputFile, FlushOnAFullDiskThrows) {
  ScratchDir dir;
  if (!testing_support::MakeFullDevice(dir.File("full"))) GTEST_SKIP() << "no device nodes here";
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("full")));
  out.Line("a line that cannot be written");
  EXPECT_THROW(out.Flush(), scenery::FileWriteError);
}

TEST(OutputFile, CloseOnAFullDiskThrows) {
  ScratchDir dir;
  if (!testing_support::MakeFullDevice(dir.File("full"))) GTEST_SKIP() << "no device nodes here";
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("full")));
  out.Line("a line that cannot be written");
  try {
    out.Close();
    ADD_FAILURE() << "Close reported no error";
  } catch (const scenery::FileWriteError& error) {
    EXPECT_EQ(error.fileName, dir.File("full"));
  }
}

TEST(OutputFile, LongWritesOnAFullDiskThrow) {
  ScratchDir dir;
  if (!testing_support::MakeFullDevice(dir.File("full"))) GTEST_SKIP() << "no device nodes here";
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("full")));
  const std::string piece(1000, 'x');
  EXPECT_THROW(
      {
        for (int i = 0; i < 1000; ++i) out.Line(piece);
        out.Flush();
      },
      scenery::FileWriteError);
}

TEST(OutputFile, FailedFileCanBeDestroyed) {
  // A file whose buffer cannot be written must not throw from its destructor.
  ScratchDir dir;
  if (!testing_support::MakeFullDevice(dir.File("full"))) GTEST_SKIP() << "no device nodes here";
  auto out = std::make_unique<OutputFile>();
  ASSERT_TRUE(out->Create(dir.File("full")));
  out->Line("lost");
  out.reset();
  SUCCEED();
}

// A file that takes no more (here past a limit on file sizes) asks once for
// room: when room was made, the rest of the failed write follows what it
// wrote; a file refused again, or refused room, is the write error.
TEST(OutputFile, AFullFileAsksOnceForRoom) {
  testing_support::FileSizeLimit limit(OutputFile::kBufferSize + 7000);
  std::string text;
  for (int n = 1; n <= 5000; ++n) text += "-point = " + std::to_string(n) + " 12 -7\r\n";
  ScratchDir dir;
  struct Case {
    const char* what;
    bool roomMade;
  } cases[] = {{"room made", true}, {"no room", false}};
  for (const Case& c : cases) {
    OutputFile out;
    ASSERT_TRUE(out.Create(dir.File("out.apt")));
    int asked = 0;
    out.WhenFull([&] {
      ++asked;
      return c.roomMade && limit.Lift();
    });
    ASSERT_TRUE(limit.Set());
    bool threw = false;
    try {
      for (int n = 1; n <= 5000; ++n) out.Line("-point = ", std::to_string(n), " 12 -7");
      EXPECT_TRUE(out.Close());
    } catch (const scenery::FileWriteError&) {
      threw = true;
    }
    ASSERT_TRUE(limit.Lift());
    EXPECT_EQ(asked, 1) << c.what;
    EXPECT_EQ(threw, !c.roomMade) << c.what;
    const std::string file = ReadBytes(dir.File("out.apt"));
    EXPECT_TRUE(file == (c.roomMade ? text : text.substr(0, limit.Bytes()))) << c.what;
  }
  // Asked once only: the next refusal is the write error.
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.apt")));
  int asked = 0;
  out.WhenFull([&] { return ++asked, true; });
  ASSERT_TRUE(limit.Set());
  EXPECT_THROW(
      {
        for (int n = 1; n <= 5000; ++n) out.Line("-point = ", std::to_string(n), " 12 -7");
        out.Flush();
      },
      scenery::FileWriteError);
  ASSERT_TRUE(limit.Lift());
  EXPECT_EQ(asked, 1);
}

#endif  // _WIN32

}  // namespace
