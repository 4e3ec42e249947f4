/*
 * Gathers the header's units, version and code page, and which entities are dimensions or leaders,
 * by handle. Take needs the pairs in file order: a code 0 closes the entity before it and may
 * start another, and the current section decides where other pairs go. An annotation is recorded
 * only at the next code 0, as its handle and block name follow its type.
 */
#include "input/dxf_facts.h"

#include <charconv>

namespace prepdxf {

namespace {

// The whole text must be a number: "4" gives 4, while "4x" and an empty text give -1.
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

}  // namespace

void DxfFactReader::Take(int code, std::string_view value) {
  if (code == 0) {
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
  if (sectionNext_ && code == 2) {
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

void DxfFactReader::EndEntity() {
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

void DxfFactReader::StartEntity(std::string_view type) {
  // Both flags are set anew for each entity; kind_ counts only while annotation_ is true.
  insert_ = type == "INSERT";
  annotation_ = IsAnnotation(type, kind_);
}

void DxfFactReader::Header(int code, std::string_view value) {
  if (code == 9) {
    variable_ = value;
    return;
  }
  if (variable_ == "$INSUNITS") facts_.insUnits = NumberOf(value);
  if (variable_ == "$MEASUREMENT") facts_.measurement = NumberOf(value);
  if (variable_ == "$ACADVER") facts_.version = value;
  if (variable_ == "$DWGCODEPAGE") facts_.codePage = value;
  // Only the first pair after a variable's name is its value; later ones find no name and change
  // nothing.
  variable_.clear();
}

void DxfFactReader::Entity(int code, std::string_view value) {
  if (!insert_ && !annotation_) return;
  // The first handle and block name are kept, so later groups with the same codes cannot replace
  // them.
  if (code == 5 && handle_.empty()) handle_ = value;
  if (code == 2 && insert_ && blockName_.empty()) blockName_ = value;
}

}  // namespace prepdxf
