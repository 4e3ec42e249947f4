/*
 * Supplies the built-in table rows, parses further rows from command-line text and picks the row
 * that takes a feature. The table is searched from its end, so the order of rows is part of its
 * meaning: a general row has to stand before the special one that overrides it. The kind a row
 * asks for is not final; ResolvedKind settles it against the layer key, and DescribeRow prints
 * that result.
 */
#include "map/map_tags.h"

#include "base/layer_names.h"
#include "message_text.h"

namespace prepdxf {

namespace {

TagRow Row(std::string key, std::string value, FeatureClass shape, std::string_view layerKey,
           ForcedKind written) {
  TagRow row;
  row.key = std::move(key);
  row.value = std::move(value);
  row.shape = shape;
  row.layerKey = layerKey;
  row.written = written;
  return row;
}

std::vector<TagRow> MakeAirportRows() {
  using enum FeatureClass;
  using enum ForcedKind;
  // highway=service must stay after highway=*: the search from the end then finds it first for
  // service roads. In the other order the wildcard would take them too and confine them to the
  // surroundings of an aerodrome.
  std::vector<TagRow> rows = {
      Row("aeroway", "apron", Area, "4", Areas),
      Row("area:aeroway", "apron", Area, "4", Areas),
      Row("aeroway", "taxiway", Area, "1", Areas),
      Row("aeroway", "taxilane", Area, "1", Areas),
      Row("area:aeroway", "taxiway", Area, "1", Areas),
      Row("aeroway", "runway", Area, "2", Areas),
      Row("area:aeroway", "runway", Area, "2", Areas),
      Row("aeroway", "runway", Line, "2", Areas),
      Row("aeroway", "taxiway", Line, "1", Lines),
      Row("aeroway", "taxilane", Line, "1", Lines),
      Row("aeroway", "holding_position", Line, "4", Lines),
      Row("aeroway", "stopway", Line, "4", Lines),
      Row("highway", "*", Line, "3", Lines),
      Row("highway", "service", Line, "3", Lines),
  };
  for (TagRow& row : rows) {
    row.bufferByWidth = row.key == "aeroway" && row.value == "runway" && row.shape == Line;
    row.insideAerodromeOnly = row.key == "highway" && row.value == "*";
  }
  return rows;
}

// The wildcard still needs the key to be present; other values must be equal to the letter, case
// included.
bool Matches(const TagRow& row, FeatureClass shape, const TagLookup& tags) {
  if (row.shape && *row.shape != shape) return false;
  std::optional<std::string> value = tags(row.key);
  return value && (row.value == "*" || *value == row.value);
}

}  // namespace

const std::vector<TagRow>& AirportRows() {
  static const std::vector<TagRow> rows = MakeAirportRows();
  return rows;
}

bool ParseTagRow(std::string_view text, TagRow& row, std::string& problem) {
  std::size_t first = text.find('=');
  std::size_t second = first == std::string_view::npos ? first : text.find('=', first + 1);
  // Key, value and layer key must each hold something, so =a=4, a==4 and a=b= all fail. For
  // aeroway=helipad=4:areas the signs are at 7 and 15, which leaves helipad as the 7 characters
  // between.
  if (second == std::string_view::npos || first == 0 || second == first + 1 ||
      second + 1 == text.size()) {
    problem = "--tag needs KEY=VALUE=LAYERKEY[:lines|:areas], got \"" + std::string(text) + "\"";
    return false;
  }
  std::string_view layerKey = text.substr(second + 1);
  // From here on row is overwritten even if a later check fails, so callers may use it only after
  // true.
  row = TagRow{};
  // The last colon starts the kind, so a:b:lines gives the layer key a:b, while a:b alone is
  // refused because b is no kind.
  if (std::size_t colon = layerKey.rfind(':'); colon != std::string_view::npos) {
    std::string_view kind = layerKey.substr(colon + 1);
    if (kind == "lines") {
      row.written = ForcedKind::Lines;
    } else if (kind == "areas") {
      row.written = ForcedKind::Areas;
    } else {
      problem = "--tag kind must be :lines or :areas, got \"" + std::string(text) + "\"";
      return false;
    }
    layerKey = layerKey.substr(0, colon);
  }
  if (!IsSafeLayerName(layerKey)) {
    problem = "--tag LAYERKEY \"" + std::string(layerKey) +
              "\" cannot be read back as a layer (empty, blanks at its ends, control characters, "
              "bytes that are not UTF-8, POLYLINE, VERTEX, SEQEND, a leading LINE, or longer than "
              "255 characters)";
    return false;
  }
  row.key = std::string(text.substr(0, first));
  row.value = std::string(text.substr(first + 1, second - first - 1));
  row.layerKey = layerKey;
  return true;
}

ForcedKind ResolvedKind(const TagRow& row) {
  std::string_view key = row.layerKey.view();
  if (ClosedShapeOn(key, row.written) == ClosedShapeAs::Lines) return ForcedKind::Lines;
  if (OpenShapeOn(key, row.written) == OpenShapeAs::Skipped) return ForcedKind::Areas;
  return ForcedKind::ByKey;
}

const TagRow* FindRow(const std::vector<TagRow>& rows, FeatureClass shape, const TagLookup& tags) {
  // Checked up front, since a row without a shape would otherwise match Other as well.
  if (shape == FeatureClass::Other) return nullptr;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    // The pointer leads into rows, so it holds only while that vector is unchanged.
    if (Matches(*row, shape, tags)) return &*row;
  }
  return nullptr;
}

std::string DescribeRow(const TagRow& row) {
  std::string text = scenery::MessageText(row.key, "=", row.value);
  if (row.shape == FeatureClass::Area) text += " (area)";
  if (row.shape == FeatureClass::Line) text += " (line)";
  if (row.bufferByWidth) text += " paved to its width";
  if (row.insideAerodromeOnly) text += " near an aerodrome";
  text += scenery::MessageText(" -> key ", row.layerKey);
  switch (ResolvedKind(row)) {
    case ForcedKind::Areas:
      text += ", areas";
      break;
    case ForcedKind::Lines:
      text += ", lines";
      break;
    case ForcedKind::ByKey:
      text += ", areas and lines";
      break;
  }
  return text;
}

}  // namespace prepdxf
