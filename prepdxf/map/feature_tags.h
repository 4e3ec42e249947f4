// The tags of a map feature: its string fields by name (GeoJSON and
// GeoPackage exports keep tags as fields), else the `all_tags` or
// `other_tags` list in which GDAL's map reader gathers them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class OGRFeature;

namespace prepdxf {

// The value of `key` in a tag list written as "key"=>"value","k2"=>"v2"
// (backslash escapes a quote or a backslash inside the quotes).
std::optional<std::string> TagListValue(std::string_view list, std::string_view key);

// Every key and value of such a list, in its order; a malformed list gives
// the pairs before the fault.
std::vector<std::pair<std::string, std::string>> TagListPairs(std::string_view list);

std::optional<std::string> FeatureTag(const OGRFeature& feature, std::string_view key);

}  // namespace prepdxf
