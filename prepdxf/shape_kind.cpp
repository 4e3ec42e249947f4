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
  if (forced == ForcedKind::kLines) return ClosedShapeAs::kLines;
  if (forced == ForcedKind::kAreas) return ClosedShapeAs::kArea;
  return ReadOnlyAsLines(layer) ? ClosedShapeAs::kLines : ClosedShapeAs::kArea;
}

OpenShapeAs OpenShapeOn(std::string_view layer, ForcedKind forced) {
  if (forced == ForcedKind::kAreas) return OpenShapeAs::kSkipped;
  if (forced == ForcedKind::kLines) return OpenShapeAs::kLines;
  return ReadOnlyAsAreas(layer) ? OpenShapeAs::kSkipped : OpenShapeAs::kLines;
}

}  // namespace prepdxf
