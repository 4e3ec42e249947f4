// The drawings of the shared corpus, for whole-program runs, and which of them
// are in the fixed R12 layout (its README's table of layouts: every LINE and
// VERTEX fits its line count).
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace corpus_layouts {

inline const std::filesystem::path kCorpus = CORPUS_DIR;
inline constexpr const char* kAbsent = "absent";

// Paths inside the corpus ("real/NAME.dxf"), sorted; one placeholder when
// the corpus is absent, so that the test can say it is skipped.
inline std::vector<std::string> CorpusDrawingNames() {
  std::vector<std::string> names;
  for (const char* folder : {"real", "writers"}) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus / folder, ignored)) {
      if (entry.path().extension() == ".dxf") {
        names.push_back(std::string(folder) + "/" + entry.path().filename().string());
      }
    }
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) names.push_back(kAbsent);
  return names;
}

inline bool IsInFixedLayout(const std::string& name) {
  static const std::set<std::string> inLayout = {
      "real/ezdxf-ascii-r12-unicode-layer.dxf", "real/ixmilia-teigha-r12.dxf",
      "real/libredwg-r12-leader-acad.dxf",
      // Its LINEs fit; the key line holds their colour, which the layout allows.
      "real/ezdxf-recover01-headerless-messy.dxf"};
  return inLayout.count(name) > 0;
}

// Whether stderr names the drawing as outside the layout: the warning when it
// was opened, or the advice after an unreadable number.
inline bool NamesTheLayout(const std::string& err, const std::string& inputName) {
  const bool warned =
      err.rfind("Warning: " + inputName + " ", 0) == 0 &&
      err.find(
          "only R12 drawings in the fixed layout are read. Convert it with prepdxf first.\n") !=
          std::string::npos;
  const bool advised =
      err.find("\nThe drawing is not in the fixed R12 layout; convert it with prepdxf first.\n") !=
      std::string::npos;
  return warned || advised;
}

// Test names: the file name with its punctuation replaced.
inline std::string TestNameOf(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace corpus_layouts
