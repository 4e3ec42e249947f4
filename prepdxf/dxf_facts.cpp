#include "dxf_facts.h"

#include <charconv>
#include <fstream>

#include "file_errors.h"
#include "line_reader.h"

namespace prepdxf {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

int NumberOf(std::string_view text) {
  int value = -1;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : -1;
}

bool IsAnnotation(std::string_view type, Annotation& kind) {
  if (type == "DIMENSION" || type == "ARC_DIMENSION" || type == "LARGE_RADIAL_DIMENSION") {
    kind = Annotation::Dimension;
    return true;
  }
  if (type == "LEADER" || type == "MULTILEADER" || type == "MLEADER") {
    kind = Annotation::Leader;
    return true;
  }
  return false;
}

class FactReader {
 public:
  explicit FactReader(DxfFacts& facts) : facts_(facts) {}

  void Pair(std::string_view code, std::string_view value) {
    if (code == "0") {
      EndEntity();
      if (value == "SECTION") {
        sectionNext_ = true;
        section_.clear();
        return;
      }
      if (value == "ENDSEC") section_.clear();
      if (section_ == "ENTITIES") StartEntity(value);
      return;
    }
    if (sectionNext_ && code == "2") {
      section_ = value;
      sectionNext_ = false;
      return;
    }
    if (section_ == "HEADER") {
      Header(code, value);
    } else if (section_ == "ENTITIES") {
      Entity(code, value);
    }
  }

  void EndEntity() {
    // An INSERT of an anonymous dimension block draws a dimension too.
    if (insert_ && !handle_.empty() && blockName_.rfind("*D", 0) == 0) {
      facts_.annotations.emplace(handle_, Annotation::Dimension);
    } else if (annotation_ && !handle_.empty()) {
      facts_.annotations.emplace(handle_, kind_);
    }
    insert_ = annotation_ = false;
    handle_.clear();
    blockName_.clear();
  }

 private:
  void StartEntity(std::string_view type) {
    insert_ = type == "INSERT";
    annotation_ = IsAnnotation(type, kind_);
  }

  void Header(std::string_view code, std::string_view value) {
    if (code == "9") {
      variable_ = value;
      return;
    }
    if (variable_ == "$INSUNITS") facts_.insUnits = NumberOf(value);
    if (variable_ == "$MEASUREMENT") facts_.measurement = NumberOf(value);
    variable_.clear();
  }

  void Entity(std::string_view code, std::string_view value) {
    if (!insert_ && !annotation_) return;
    if (code == "5" && handle_.empty()) handle_ = value;
    if (code == "2" && insert_ && blockName_.empty()) blockName_ = value;
  }

  DxfFacts& facts_;
  std::string section_;
  bool sectionNext_ = false;
  std::string variable_;
  bool insert_ = false;
  bool annotation_ = false;
  Annotation kind_ = Annotation::Dimension;
  std::string handle_;
  std::string blockName_;
};

}  // namespace

DxfFacts ReadDxfFacts(const std::string& path) {
  DxfFacts facts;
  scenery::LineReader reader;
  if (!reader.Open(path)) return facts;
  FactReader fact(facts);
  try {
    std::string code;
    std::string_view line;
    while (reader.ReadLine(line)) {
      code = Trimmed(line);
      if (!reader.ReadLine(line)) break;
      fact.Pair(code, Trimmed(line));
    }
    fact.EndEntity();
  } catch (const scenery::FileReadError&) {
    // GDAL reports the unreadable file; the facts read so far stand.
  }
  return facts;
}

bool IsBinaryDxf(const std::string& path) {
  static constexpr std::string_view kSentinel = "AutoCAD Binary DXF";
  std::ifstream file(path, std::ios::binary);
  char start[kSentinel.size()] = {};
  file.read(start, sizeof start);
  return file.gcount() == static_cast<std::streamsize>(sizeof start) &&
         std::string_view(start, sizeof start) == kSentinel;
}

}  // namespace prepdxf
