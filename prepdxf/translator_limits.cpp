#include "translator_limits.h"

#include "layer_table.h"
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

scenery::CoordinateRange TranslatorRange(std::string_view layer, scenery::EntityKind kind) {
  scenery::CoordinateRange range = scenery::kWholeRange;
  ForEachReader(layer, kind,
                [&](scenery::CoordinateRange reader) { range = Narrowest(range, reader); });
  return range;
}

}  // namespace prepdxf
