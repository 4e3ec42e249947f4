// The ways a file name can lead to a file that another name already leads
// to: the plain name, "./", a detour through "..", a symbolic and a hard link.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace path_forms {

enum class PathForm { Plain, DotSlash, DotDotDetour, SymbolicLink, HardLink };

inline constexpr std::pair<const char*, PathForm> kPathForms[] = {
    {"Plain", PathForm::Plain},
    {"DotSlash", PathForm::DotSlash},
    {"DotDot", PathForm::DotDotDetour},
    {"Symlink", PathForm::SymbolicLink},
    {"HardLink", PathForm::HardLink}};

// A name for `file` of the folder `workDir`, as seen from that folder; the
// links are made in it.
inline std::string NameFor(const std::filesystem::path& workDir, const std::string& file,
                           PathForm form) {
  switch (form) {
    case PathForm::Plain:
      return file;
    case PathForm::DotSlash:
      return "./" + file;
    case PathForm::DotDotDetour:
      return "../" + workDir.filename().string() + "/" + file;
    case PathForm::SymbolicLink:
      std::filesystem::create_symlink(file, workDir / "link.out");
      return "link.out";
    case PathForm::HardLink:
      std::filesystem::create_hard_link(workDir / file, workDir / "hard.out");
      return "hard.out";
  }
  return file;
}

}  // namespace path_forms
