// The map table: which tagged map features become which layer key, and
// whether they are written as areas or as lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/shape_kind.h"
#include "short_text.h"

namespace prepdxf {

// The shape a map feature has in the source.
enum class FeatureClass { Area, Line, Other };

struct TagRow {
  std::string key;
  std::string value;  // "*" takes any value
  // The shape the row takes; a --tag row takes every shape.
  std::optional<FeatureClass> shape;
  scenery::ShortText layerKey;
  // Areas, lines (an area as its outline), or as the key's readers take them.
  ForcedKind written = ForcedKind::ByKey;
  // Open lines become areas paved to their width (a runway's), flat ends.
  bool bufferByWidth = false;
  // Only features that belong to an aerodrome, even with --all.
  bool insideAerodromeOnly = false;
};

// The rows of --map airport, in the order the listing shows them.
const std::vector<TagRow>& AirportRows();

// Parses KEY=VALUE=LAYERKEY[:lines|:areas]; false with `problem` set.
bool ParseTagRow(std::string_view text, TagRow& row, std::string& problem);

// The kind a row writes once the key's readers are taken into account: keys
// read only as lines (5, 7, 3) take lines, key 2 only areas; 4 and 1 both.
ForcedKind ResolvedKind(const TagRow& row);

// The value of a feature's tag, or nothing when the feature lacks it.
using TagLookup = std::function<std::optional<std::string>(std::string_view key)>;

// The row that takes a feature: the last matching row of `rows`, so that rows
// added later override earlier ones. Null when no row takes it.
const TagRow* FindRow(const std::vector<TagRow>& rows, FeatureClass shape, const TagLookup& tags);

// One line of the table for the listing and the README: tags, kind, key.
std::string DescribeRow(const TagRow& row);

}  // namespace prepdxf
