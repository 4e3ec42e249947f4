// IsSameFile: one file under every kind of name, two files with equal
// contents kept apart, and names that lead nowhere.
#include "file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

TEST(FileIdentity, OneFileUnderEveryName) {
  ScratchDir dir;
  fs::create_directory(dir.path() / "sub");
  const std::string file = dir.File("sub/a.txt");
  WriteBytes(file, "text");
  fs::create_symlink("a.txt", dir.path() / "sub" / "link.txt");
  fs::create_hard_link(file, dir.path() / "hard.txt");
  for (const std::string& other : {file, dir.File("sub/./a.txt"), dir.File("sub/../sub/a.txt"),
                                   dir.File("sub/link.txt"), dir.File("hard.txt")}) {
    EXPECT_TRUE(scenery::IsSameFile(file, other)) << other;
    EXPECT_TRUE(scenery::IsSameFile(other, file)) << other;
  }
}

TEST(FileIdentity, DifferentFilesAndMissingNames) {
  ScratchDir dir;
  WriteBytes(dir.File("a.txt"), "same");
  WriteBytes(dir.File("b.txt"), "same");
  fs::create_symlink("gone.txt", dir.path() / "dangling.txt");
  EXPECT_FALSE(scenery::IsSameFile(dir.File("a.txt"), dir.File("b.txt")));
  EXPECT_FALSE(scenery::IsSameFile(dir.File("a.txt"), dir.File("gone.txt")));
  // Two names of no file are not one file.
  EXPECT_FALSE(scenery::IsSameFile(dir.File("gone.txt"), dir.File("gone.txt")));
  EXPECT_FALSE(scenery::IsSameFile(dir.File("dangling.txt"), dir.File("gone.txt")));
  EXPECT_FALSE(scenery::IsSameFile("", ""));
  EXPECT_FALSE(scenery::IsSameFile(dir.File("a.txt"), ""));
}

}  // namespace
