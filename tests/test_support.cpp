/*
 * Builds and inspects the files that tests work on. WriteBytes, ReadBytes and the folder listings
 * touch the disk, while the Dxf builders only put text together. All drawing text goes through
 * Lines, so the builders share its default CR LF line end. Each entity builder ends its text with
 * the group code that introduces the next entity, so the pieces join by plain concatenation and
 * DxfDrawing can close the section right after the last one.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "text_pattern.h"

namespace testing_support {

ScratchDir::~ScratchDir() {
  // The overload taking an error code is used so that a failed removal does not throw out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDir::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so sorting lets tests compare against a fixed list.
  // Subfolders are listed too, but not entered.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  // Binary mode keeps Windows from turning LF into CR LF, so tests can check exact line ends.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, so a test that must tell missing from
// empty needs FileExists as well.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Lines(std::initializer_list<std::string_view> lines, std::string_view end) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append(end);
  }
  return text;
}

std::string DxfLine(std::string_view key, std::string_view x1, std::string_view y1,
                    std::string_view x2, std::string_view y2) {
  return Lines({"LINE", "  5", "2A", "  8", key, " 10", x1, " 20", y1, " 30", "0.0", " 11", x2,
                " 21", y2, " 31", "0.0", "  0"});
}

std::string DxfPolyline(std::string_view key,
                        std::vector<std::pair<std::string, std::string>> vertices) {
  // The trailing "  0" is the code before the first VERTEX, or before SEQEND when there are no
  // vertices.
  std::string text = Lines({"POLYLINE", "  5", "1F", "  8", key, " 66", "1", " 10", "0.0", " 20",
                            "0.0", " 30", "0.0", " 70", "1", "  0"});
  for (const auto& [x, y] : vertices) {
    text += Lines({"VERTEX", "  5", "20", "  8", key, " 10", x, " 20", y, " 30", "0.0", "  0"});
  }
  text += Lines({"SEQEND", "  5", "21", "  8", key, "  0"});
  return text;
}

std::string DxfDrawing(std::string_view entities) {
  std::string text = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"});
  text.append(entities);
  text += Lines({"ENDSEC", "  0", "EOF"});
  return text;
}

std::string MaskBannerDate(std::string text) {
  // Static, so the pattern is compiled once. It demands the exact padding and the CR LF, not just
  // a date.
  static const TextPattern dateLine(
      ";                              \\d\\d-\\d\\d-\\d\\d at \\d\\d:\\d\\d"
      "                               \r\n");
  const std::optional<TextPattern::Match> found = dateLine.First(text);
  if (!found) {
    // This marks the test as failed but lets it go on, with the text unchanged.
    ADD_FAILURE() << "no banner date line in output";
    return text;
  }
  // The match took in the line end, so it is put back after the marker.
  return text.replace(found->position, found->length, std::string(kBannerDateMarker) + "\r\n");
}

}  // namespace testing_support
