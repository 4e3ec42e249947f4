// How each feature layer is drawn in the picture.
#include "feature_looks.h"

namespace sceneview {

Drawn DrawnAs(runvane::Layer layer) {
  const runvane::LayerRow& row = runvane::LayerRowOf(layer);
  if (row.entities == scenery::EntityKind::Polyline) return Drawn::Area;
  // A layer with a dot count is a dotted line.
  return row.dots != nullptr ? Drawn::Dots : Drawn::Stroke;
}

scenery::ShortText LayerColour(const runvane::LayerJob& job) {
  return job.fixedColour.empty() ? job.colour : job.fixedColour;
}

}  // namespace sceneview
