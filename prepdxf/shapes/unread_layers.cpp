/*
 * Tells layers whose name is a feature key from the others, and warns about those others that hold
 * shapes, with a hint when the source is map data.
 */
#include "shapes/unread_layers.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "base/console_report.h"
#include "base/shape_kind.h"
#include "base/translator_limits.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

// Goes by what was written: a layer whose shapes were all skipped has both counts at zero and is
// passed over by both functions below.
bool Holds(const OutputLayer& layer) {
  return layer.areas > 0 || layer.lines > 0;
}

}  // namespace

bool IsMapData(GDALDataset& dataset) {
  if (std::string_view(dataset.GetDriverName()) == "OSM") return true;
  for (OGRLayer* layer : dataset.GetLayers()) {
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    // GetFieldIndex gives -1 for a missing field, so index 0, the first field, is a find. One
    // layer with either field is enough.
    if (definition->GetFieldIndex("aeroway") >= 0 || definition->GetFieldIndex("highway") >= 0) {
      return true;
    }
  }
  return false;
}

bool AnyOnTranslatorLayer(const std::vector<OutputLayer>& layers) {
  for (const OutputLayer& layer : layers) {
    if (Holds(layer) && IsFeatureKey(layer.name.view())) return true;
  }
  return false;
}

void ReportUnreadLayers(const std::vector<OutputLayer>& layers, bool mapData) {
  bool any = false;
  for (const OutputLayer& layer : layers) {
    if (!Holds(layer) || IsFeatureKey(layer.name.view())) continue;
    // The heading waits for the first layer that is listed, and `any` keeps it from being
    // repeated.
    if (!any) {
      ReportWarning("no translator reads these layers; ",
                    mapData ? "take map data by its tags with --map airport, or " : "",
                    "give each its key with --layer NAME=KEY (", FeatureKeysText(), "):");
      any = true;
    }
    const bool renamed = layer.source != layer.name.view();
    ReportCount(scenery::MessageText("  ", layer.source, renamed ? " (written as " : "",
                                     renamed ? layer.name.view() : "", renamed ? ")" : "", ": "),
                scenery::MessageText(scenery::WideIntToText(layer.areas), " areas, ",
                                     scenery::WideIntToText(layer.lines), " lines"));
  }
}

}  // namespace prepdxf
