/*
 * Decides from a layer key and a forced kind whether a closed shape becomes an area or lines, and
 * whether an open shape becomes lines or is skipped.
 */
#include "shape_kind.h"

namespace prepdxf {

namespace {

bool ReadOnlyAsLines(std::string_view layer) {
  return layer == "5" || layer == "7" || layer == "3";
}

bool ReadOnlyAsAreas(std::string_view layer) {
  return layer == "2";
}

}  // namespace

bool IsFeatureKey(std::string_view layer) {
  return layer == "4" || layer == "1" || ReadOnlyAsLines(layer) || ReadOnlyAsAreas(layer);
}

ClosedShapeAs ClosedShapeOn(std::string_view layer, ForcedKind forced) {
  if (forced == ForcedKind::Lines) return ClosedShapeAs::Lines;
  if (forced == ForcedKind::Areas) return ClosedShapeAs::Area;
  return ReadOnlyAsLines(layer) ? ClosedShapeAs::Lines : ClosedShapeAs::Area;
}

OpenShapeAs OpenShapeOn(std::string_view layer, ForcedKind forced) {
  // A forced kind wins over the key: open shapes forced to areas are skipped even on layer "5".
  if (forced == ForcedKind::Areas) return OpenShapeAs::Skipped;
  if (forced == ForcedKind::Lines) return OpenShapeAs::Lines;
  return ReadOnlyAsAreas(layer) ? OpenShapeAs::Skipped : OpenShapeAs::Lines;
}

}  // namespace prepdxf
