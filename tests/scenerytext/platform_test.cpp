// The files of the platform layer, alike on every system: bytes unchanged in
// both directions, reads at an offset that keep the reading position,
// appending, copying one file's first bytes into another, and what counts
// as a regular file. File identity is tested
// through IsSameFile.
#include "platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "test_support.h"

#ifndef _WIN32
#include "file_size_limit.h"
#endif

namespace {

namespace platform = scenery::platform;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Line ends of every kind, a Ctrl-Z, a NUL and a byte above 127.
const std::string kAwkwardBytes("a\r\nb\nc\rd\x1a\0\xff\r\n", 13);

std::string ReadToEnd(platform::FileHandle file) {
  std::string bytes;
  char buffer[4];
  for (std::int64_t got; (got = platform::Read(file, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

TEST(PlatformFiles, BytesGoOutAndComeBackUnchanged) {
  ScratchDir dir;
  std::string path = dir.File("bytes.txt");
  platform::FileHandle out = platform::OpenForWriting(path, platform::WriteMode::Truncate);
  ASSERT_NE(out, platform::kNoFile);
  ASSERT_TRUE(platform::WriteAll(out, kAwkwardBytes.data(), kAwkwardBytes.size()));
  ASSERT_TRUE(platform::Close(out));
  EXPECT_EQ(ReadBytes(path), kAwkwardBytes);

  platform::FileHandle in = platform::OpenForReading(path);
  ASSERT_NE(in, platform::kNoFile);
  EXPECT_TRUE(platform::IsRegularFile(in));
  EXPECT_EQ(ReadToEnd(in), kAwkwardBytes);
  EXPECT_TRUE(platform::Close(in));
}

TEST(PlatformFiles, ReadAtKeepsTheReadingPosition) {
  ScratchDir dir;
  std::string path = dir.File("digits.txt");
  WriteBytes(path, "0123456789");
  platform::FileHandle in = platform::OpenForReading(path);
  ASSERT_NE(in, platform::kNoFile);
  char buffer[8] = {};
  ASSERT_EQ(platform::Read(in, buffer, 3), 3);
  EXPECT_EQ(std::string_view(buffer, 3), "012");
  ASSERT_EQ(platform::ReadAt(in, buffer, 4, 6), 4);
  EXPECT_EQ(std::string_view(buffer, 4), "6789");
  EXPECT_EQ(platform::ReadAt(in, buffer, 4, 10), 0);  // at the end
  EXPECT_EQ(ReadToEnd(in), "3456789");
  platform::Close(in);
}

TEST(PlatformFiles, SizeOfAnOpenFile) {
  ScratchDir dir;
  std::string path = dir.File("digits.txt");
  WriteBytes(path, "0123456789");
  platform::FileHandle in = platform::OpenForReading(path);
  ASSERT_NE(in, platform::kNoFile);
  EXPECT_EQ(platform::SizeOf(in), 10);
  platform::Close(in);
}

// A thread moved off its processor runs on another, where it may (Windows
// leaves the placement of threads to itself), and may run on all of them
// again afterwards.
TEST(PlatformProcessors, AThreadMovesOffItsProcessorOnce) {
  const unsigned processors = platform::ProcessorsToRunOn();
  EXPECT_GE(processors, 1u);
  platform::MoveOffProcessor(-1);
  bool moved = false;
  for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
    const int here = platform::CurrentProcessor();
    platform::MoveOffProcessor(here);
    moved = here < 0 || processors < 2 || platform::CurrentProcessor() != here;
  }
#ifdef __linux__
  EXPECT_TRUE(moved);
#endif
  EXPECT_EQ(platform::ProcessorsToRunOn(), processors);
}

TEST(PlatformFiles, AppendWritesAtTheEndAndTruncateEmpties) {
  ScratchDir dir;
  std::string path = dir.File("log.txt");
  WriteBytes(path, "first\r\n");
  platform::FileHandle out = platform::OpenForWriting(path, platform::WriteMode::Append);
  ASSERT_NE(out, platform::kNoFile);
  ASSERT_TRUE(platform::WriteAll(out, "second\r\n", 8));
  platform::Close(out);
  EXPECT_EQ(ReadBytes(path), "first\r\nsecond\r\n");

  out = platform::OpenForWriting(path, platform::WriteMode::Truncate);
  ASSERT_NE(out, platform::kNoFile);
  platform::Close(out);
  EXPECT_EQ(ReadBytes(path), "");

  EXPECT_EQ(platform::OpenForWriting(dir.File("no/such/folder.txt"), platform::WriteMode::Append),
            platform::kNoFile);
}

TEST(PlatformFiles, AFolderOrAMissingFileIsNoRegularFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  // A system may refuse to open a folder, or open it as no regular file.
  platform::FileHandle folder = platform::OpenForReading(dir.File("folder"));
  if (folder != platform::kNoFile) {
    EXPECT_FALSE(platform::IsRegularFile(folder));
    platform::Close(folder);
  }
  EXPECT_EQ(platform::OpenForReading(dir.File("missing.txt")), platform::kNoFile);
}

// Bytes of every value, more than one block of the copy that reads and
// writes, and not a whole number of blocks.
std::string CopySource() {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < 300001; ++i) {
    bytes += kAwkwardBytes;
    bytes += static_cast<char>(i % 256);
  }
  return bytes;
}

// `size` bytes of a file from an offset, written after what the target
// holds, whether the system copies them itself or, into a file opened for
// appending (which it refuses to copy into), they are read and written.
TEST(PlatformFiles, CopyIntoWritesTheFirstBytesAfterTheTarget) {
  const std::string source = CopySource();
  struct Case {
    platform::WriteMode mode;
    std::string before;  // in the target before the copy
    std::size_t size;
    std::size_t offset = 0;
  } cases[] = {{platform::WriteMode::Truncate, "", source.size()},
               {platform::WriteMode::Truncate, "", 0},
               {platform::WriteMode::Truncate, "Polygone 1\r\n", 131073},
               {platform::WriteMode::Truncate, "", 65536, 32767},
               {platform::WriteMode::Append, "", source.size()},
               {platform::WriteMode::Append, "Polygone 1\r\n", 200001},
               {platform::WriteMode::Append, "", 140000, 160001}};
  ScratchDir dir;
  WriteBytes(dir.File("part.tmp"), source);
  for (const Case& c : cases) {
    const std::string target = dir.File("out.apt");
    WriteBytes(target, c.mode == platform::WriteMode::Append ? c.before : "");
    platform::FileHandle from = platform::OpenForReading(dir.File("part.tmp"));
    platform::FileHandle to = platform::OpenForWriting(target, c.mode);
    ASSERT_NE(from, platform::kNoFile);
    ASSERT_NE(to, platform::kNoFile);
    if (c.mode == platform::WriteMode::Truncate) {
      ASSERT_TRUE(platform::WriteAll(to, c.before.data(), c.before.size()));
    }
    EXPECT_EQ(platform::CopyInto(to, from, c.offset, c.size), platform::Copied::All) << c.size;
    platform::Close(to);
    platform::Close(from);
    EXPECT_TRUE(ReadBytes(target) == c.before + source.substr(c.offset, c.size)) << c.size;
  }
}

// Asked for more bytes than the file holds: the read failure.
TEST(PlatformFiles, CopyIntoPastTheEndIsTheReadFailure) {
  ScratchDir dir;
  WriteBytes(dir.File("part.tmp"), kAwkwardBytes);
  for (platform::WriteMode mode : {platform::WriteMode::Truncate, platform::WriteMode::Append}) {
    platform::FileHandle from = platform::OpenForReading(dir.File("part.tmp"));
    platform::FileHandle to = platform::OpenForWriting(dir.File("out.apt"), mode);
    ASSERT_NE(from, platform::kNoFile);
    ASSERT_NE(to, platform::kNoFile);
    EXPECT_EQ(platform::CopyInto(to, from, 0, kAwkwardBytes.size() + 1),
              platform::Copied::ReadFailed);
    platform::Close(to);
    platform::Close(from);
  }
}

#ifndef _WIN32  // file size limits: POSIX only
// A target that takes no more (here past a limit on file sizes): the write
// failure, with every byte up to the limit written.
TEST(PlatformFiles, CopyIntoAFullTargetIsTheWriteFailure) {
  testing_support::FileSizeLimit limit(150001);
  const std::string source = CopySource();
  ScratchDir dir;
  WriteBytes(dir.File("part.tmp"), source);
  for (platform::WriteMode mode : {platform::WriteMode::Truncate, platform::WriteMode::Append}) {
    const std::string target = dir.File("out.apt");
    WriteBytes(target, "");
    platform::FileHandle from = platform::OpenForReading(dir.File("part.tmp"));
    platform::FileHandle to = platform::OpenForWriting(target, mode);
    ASSERT_NE(from, platform::kNoFile);
    ASSERT_NE(to, platform::kNoFile);
    ASSERT_TRUE(limit.Set());
    const platform::Copied copied = platform::CopyInto(to, from, 0, source.size());
    ASSERT_TRUE(limit.Lift());
    EXPECT_EQ(copied, platform::Copied::WriteFailed);
    platform::Close(to);
    platform::Close(from);
    EXPECT_TRUE(ReadBytes(target) == source.substr(0, limit.Bytes()));
  }
}
#endif

}  // namespace
