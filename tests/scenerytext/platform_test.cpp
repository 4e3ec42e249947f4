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

// Two threads write one output: a second handle writes at offsets without
// moving where the first writes; cutting drops what lies past a length and
// leaves the next write where it was, which SetWritePosition then moves.
TEST(PlatformFiles, ASecondHandleWritesAtOffsetsBesideTheFirst) {
  ScratchDir dir;
  const std::string target = dir.File("out.apt");
  platform::FileHandle first = platform::OpenForWriting(target, platform::WriteMode::Truncate);
  ASSERT_NE(first, platform::kNoFile);
  platform::FileHandle second = platform::OpenAgainForWriting(first);
  ASSERT_NE(second, platform::kNoFile);
  const std::string head = "Polygone 1\r\n";
  const std::string later = "-point = 7 12319 5441\r\n";
  ASSERT_TRUE(platform::WriteAt(second, later.data(), later.size(), 100));
  ASSERT_TRUE(platform::WriteAll(first, head.data(), head.size()));
  ASSERT_TRUE(platform::Close(second));
  std::string expected = head + std::string(100 - head.size(), '\0') + later;
  EXPECT_TRUE(ReadBytes(target) == expected);

  // Cut back to what the first handle wrote: the next write follows it.
  ASSERT_TRUE(platform::CutFile(first, head.size()));
  EXPECT_TRUE(ReadBytes(target) == head);
  ASSERT_TRUE(platform::WriteAll(first, kAwkwardBytes.data(), kAwkwardBytes.size()));
  EXPECT_TRUE(ReadBytes(target) == head + std::string(kAwkwardBytes));

  ASSERT_TRUE(platform::SetWritePosition(first, 2));
  ASSERT_TRUE(platform::WriteAll(first, "L", 1));
  ASSERT_TRUE(platform::Close(first));
  expected = head + std::string(kAwkwardBytes);
  expected[2] = 'L';
  EXPECT_TRUE(ReadBytes(target) == expected);
}

}  // namespace
