// IsSameFile: one file under every kind of name, two files with equal
// contents kept apart, and names that lead nowhere.
#include "file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "path_forms.h"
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
  fs::create_hard_link(file, dir.path() / "hard.txt");
  std::vector<std::string> names = {file, dir.File("sub/./a.txt"), dir.File("sub/../sub/a.txt"),
                                    dir.File("hard.txt")};
#ifndef _WIN32  // Windows lets only administrators make symbolic links
  fs::create_symlink("a.txt", dir.path() / "sub" / "link.txt");
  names.push_back(dir.File("sub/link.txt"));
  // Windows takes longer paths only in its own prefixed form.
  names.push_back(dir.File(path_forms::LongNameFor("sub/a.txt")));
#endif
  for (const std::string& other : names) {
    EXPECT_TRUE(scenery::IsSameFile(file, other)) << other;
    EXPECT_TRUE(scenery::IsSameFile(other, file)) << other;
  }
}

TEST(FileIdentity, DifferentFilesAndMissingNames) {
  ScratchDir dir;
  WriteBytes(dir.File("a.txt"), "same");
  WriteBytes(dir.File("b.txt"), "same");
#ifndef _WIN32
  fs::create_symlink("gone.txt", dir.path() / "dangling.txt");
#endif
  EXPECT_FALSE(scenery::IsSameFile(dir.File("a.txt"), dir.File("b.txt")));
  EXPECT_FALSE(scenery::IsSameFile(dir.File("a.txt"), dir.File("gone.txt")));
  // Two names of no file are not one file.
  EXPECT_FALSE(scenery::IsSameFile(dir.File("gone.txt"), dir.File("gone.txt")));
#ifndef _WIN32
  EXPECT_FALSE(scenery::IsSameFile(dir.File("dangling.txt"), dir.File("gone.txt")));
#endif
  EXPECT_FALSE(scenery::IsSameFile("", ""));
  EXPECT_FALSE(scenery::IsSameFile(dir.File("a.txt"), ""));
  // The system would end the name at its NUL: it leads to no file at all.
  const std::string withNul = dir.File("a.txt") + std::string(1, '\0') + ".bak";
  EXPECT_FALSE(scenery::IsSameFile(withNul, dir.File("a.txt")));
  EXPECT_FALSE(scenery::IsSameFile(withNul, withNul));
}

}  // namespace
