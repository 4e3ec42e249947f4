/*
 * Looks up the tags of a feature, first as a field of its own, then in the quoted lists that hold
 * the remaining tags. ReadQuoted is the shared scanner: it moves `at` past one quoted text, and
 * the two list readers check the "=>" and the commas between. They differ on a fault: the lookup
 * gives nothing unless the key came earlier, the pair reader keeps what it has.
 */
#include "map/feature_tags.h"

#include <ogr_feature.h>

namespace prepdxf {

namespace {

// Reads one quoted text at `at`; false when the list is malformed there.
bool ReadQuoted(std::string_view list, std::size_t& at, std::string& text) {
  text.clear();
  if (at >= list.size() || list[at] != '"') return false;
  for (++at; at < list.size(); ++at) {
    char c = list[at];
    if (c == '"') {
      ++at;
      return true;
    }
    // Takes the character after a backslash as it is, so an escaped quote does not end the text.
    if (c == '\\' && at + 1 < list.size()) c = list[++at];
    text.push_back(c);
  }
  return false;
}

bool IsScalar(OGRFieldType type) {
  return type == OFTString || type == OFTInteger || type == OFTInteger64 || type == OFTReal;
}

}  // namespace

std::optional<std::string> TagListValue(std::string_view list, std::string_view key) {
  std::size_t at = 0;
  std::string name;
  std::string value;
  while (at < list.size()) {
    if (!ReadQuoted(list, at, name)) return std::nullopt;
    if (list.substr(at, 2) != "=>") return std::nullopt;
    at += 2;
    if (!ReadQuoted(list, at, value)) return std::nullopt;
    // Returns at the first match, so a repeated key gives its first value and faults later in the
    // list do not matter.
    if (name == key) return value;
    if (at < list.size() && list[at] != ',') return std::nullopt;
    // Steps over the comma, or past the end after the last pair, which ends the loop.
    ++at;
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> TagListPairs(std::string_view list) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t at = 0;
  std::string name;
  std::string value;
  while (at < list.size() && ReadQuoted(list, at, name) && list.substr(at, 2) == "=>") {
    at += 2;
    if (!ReadQuoted(list, at, value)) break;
    pairs.emplace_back(name, value);
    if (at < list.size() && list[at] != ',') break;
    ++at;
  }
  return pairs;
}

std::optional<std::string> FeatureTag(const OGRFeature& feature, std::string_view key) {
  const OGRFeatureDefn* definition = feature.GetDefnRef();
  std::string name(key);
  int field = definition->GetFieldIndex(name.c_str());
  // A null field or one of another type, such as a list, falls through to the tag lists.
  if (field >= 0 && feature.IsFieldSetAndNotNull(field) &&
      IsScalar(definition->GetFieldDefn(field)->GetType())) {
    return std::string(feature.GetFieldAsString(field));
  }
  for (const char* list : {"all_tags", "other_tags"}) {
    int index = definition->GetFieldIndex(list);
    if (index < 0 || !feature.IsFieldSetAndNotNull(index)) continue;
    if (auto value = TagListValue(feature.GetFieldAsString(index), key)) return value;
  }
  return std::nullopt;
}

}  // namespace prepdxf
