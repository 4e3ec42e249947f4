// The ways a file name can lead to a file that another name already leads
// to: the plain name, "./", a detour through "..", a symbolic and a hard link;
// and names longer than the 255 characters of a short text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace path_forms {

enum class PathForm { Plain, DotSlash, DotDotDetour, SymbolicLink, HardLink };

inline constexpr std::pair<const char*, PathForm> kPathForms[] = {
    {"Plain", PathForm::Plain},
    {"DotSlash", PathForm::DotSlash},
    {"DotDot", PathForm::DotDotDetour},
#ifndef _WIN32  // Windows lets only administrators make symbolic links
    {"Symlink", PathForm::SymbolicLink},
#endif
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

// "./" in front of `file` as often as it takes to make the name exactly
// `length` characters long (one "//" evens an odd count); it leads to the
// file as the plain name does.
inline std::string PaddedName(const std::string& file, std::size_t length) {
  std::size_t pad = length > file.size() ? length - file.size() : 0;
  std::string name;
  if (pad % 2 == 1 && pad >= 3) {
    name = ".//";
    pad -= 3;
  }
  while (pad >= 2) {
    name += "./";
    pad -= 2;
  }
  return name + file;
}

// A name of 300 characters for `file`, too long for a short text.
inline std::string LongNameFor(const std::string& file) {
  return PaddedName(file, 300);
}

// A name whose first 255 characters lead to `file` and which goes on with
// `more`: cut after its 255th character, it would name `file`.
inline std::string NameCutTo(const std::string& file, const std::string& more) {
  return PaddedName(file, 255) + more;
}

// A relative path as deep as a designer's project folders get, longer than
// 255 characters, ending in `file`.
inline std::string DeepName(const std::string& file) {
  std::string path = "scenery/";
  for (int level = 1; level <= 4; ++level) {
    path += "LSGS Sion regional aerodrome - apron and taxiway survey 2024, revision " +
            std::to_string(level) + "/";
  }
  return path + file;
}

// The line after the fatal error that says why a file name of a CFG file
// cannot be used.
inline constexpr std::string_view kCutNameReason =
    "The line of this file name in the CFG file is longer than 255 characters and was cut.";
inline constexpr std::string_view kNulNameReason =
    "This file name in the CFG file holds a NUL character (code 0), which no file name can hold.";

}  // namespace path_forms
