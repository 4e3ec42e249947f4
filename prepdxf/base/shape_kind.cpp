/*
 * Settles how a shape is written: a forced kind decides at once, and without one the kinds
 * TranslatorsRead reports for the layer's key do.
 */
#include "base/shape_kind.h"

#include "base/translator_limits.h"

namespace prepdxf {

namespace {

using scenery::EntityKind;

bool ReadOnlyAsLines(std::string_view layer) {
  return TranslatorsRead(layer, EntityKind::Line) && !TranslatorsRead(layer, EntityKind::Polyline);
}

bool ReadOnlyAsAreas(std::string_view layer) {
  return TranslatorsRead(layer, EntityKind::Polyline) && !TranslatorsRead(layer, EntityKind::Line);
}

}  // namespace

bool IsFeatureKey(std::string_view layer) {
  return TranslatorsRead(layer, EntityKind::Line) || TranslatorsRead(layer, EntityKind::Polyline);
}

ClosedShapeAs ClosedShapeOn(std::string_view layer, ForcedKind forced) {
  if (forced == ForcedKind::Lines) return ClosedShapeAs::Lines;
  if (forced == ForcedKind::Areas) return ClosedShapeAs::Area;
  // A key read both ways, or by no translator, keeps the area; only a key read as LINE alone, such
  // as 5, gives lines.
  return ReadOnlyAsLines(layer) ? ClosedShapeAs::Lines : ClosedShapeAs::Area;
}

OpenShapeAs OpenShapeOn(std::string_view layer, ForcedKind forced) {
  if (forced == ForcedKind::Areas) return OpenShapeAs::Skipped;
  if (forced == ForcedKind::Lines) return OpenShapeAs::Lines;
  // Skips only where the key is read as areas alone, such as 2; an unread key still gets lines.
  return ReadOnlyAsAreas(layer) ? OpenShapeAs::Skipped : OpenShapeAs::Lines;
}

}  // namespace prepdxf
