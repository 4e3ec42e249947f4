/*
 * Answers what the translators accept on a layer by walking their own tables, so a change there
 * shows here without an edit. One template finds the matching features and hands each one's
 * coordinate range to a callback. The yes-or-no question and the narrowest range are both built on
 * it, while the list of keys reads the tables directly.
 */
#include "base/translator_limits.h"

#include <algorithm>
#include <vector>

#include "layer_table.h"
#include "message_text.h"
#include "polygon_groups.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

// Calls `reader` with the coordinate range of each translator feature that
// reads `kind` entities on `layer`.
template <typename Reader>
void ForEachReader(std::string_view layer, scenery::EntityKind kind, Reader reader) {
  // The reader compares the key line without its leading blanks.
  layer = scenery::TrimLeadingView(layer);
  for (runvane::Layer feature : runvane::kAllLayers) {
    const runvane::LayerRow& row = runvane::LayerRowOf(feature);
    // Kind and key must both match; features that share a key each make their own call.
    if (row.entities == kind && row.layerKey == layer) reader(row.Coordinates());
  }
  for (const tarnook::PolygonGroup& group : tarnook::kPolygonGroups) {
    if (tarnook::kAirportEntities == kind && group.layerKey == layer) {
      reader(tarnook::kAirportCoordinates);
    }
  }
}

}  // namespace

bool TranslatorsRead(std::string_view layer, scenery::EntityKind kind) {
  bool read = false;
  ForEachReader(layer, kind, [&](scenery::CoordinateRange) { read = true; });
  return read;
}

const std::string& FeatureKeysText() {
  static const std::string text = [] {
    std::vector<std::string_view> keys;
    auto add = [&keys](std::string_view key) {
      // A key several features share is listed once, at its first place.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    for (runvane::Layer feature : runvane::kAllLayers) add(runvane::LayerRowOf(feature).layerKey);
    for (const tarnook::PolygonGroup& group : tarnook::kPolygonGroups) add(group.layerKey);
    std::string joined;
    for (std::string_view key : keys)
      joined += scenery::MessageText(joined.empty() ? "" : ", ", key);
    return joined;
  }();
  return text;
}

scenery::CoordinateRange TranslatorRange(std::string_view layer, scenery::EntityKind kind) {
  // Starts at the widest range and only shrinks, so the order in which the readers come does not
  // matter.
  scenery::CoordinateRange range = scenery::kWholeRange;
  ForEachReader(layer, kind,
                [&](scenery::CoordinateRange reader) { range = Narrowest(range, reader); });
  return range;
}

}  // namespace prepdxf
