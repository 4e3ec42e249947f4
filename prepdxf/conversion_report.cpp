#include "conversion_report.h"

#include <cstdint>
#include <string>
#include <utility>

#include "base/console_report.h"
#include "base/layer_mapping.h"
#include "base/translator_limits.h"
#include "message_text.h"
#include "shapes/unread_layers.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::MessageText;
using scenery::WideIntToText;

// Shapes a translator would refuse on their layer, per layer and entity kind.
void ReportBeyondTranslators(const LayerTally& layers) {
  for (const OutputLayer& layer : layers.Layers()) {
    for (auto [count, kind] :
         {std::pair{layer.areasBeyondTranslators, scenery::EntityKind::Polyline},
          std::pair{layer.linesBeyondTranslators, scenery::EntityKind::Line}}) {
      if (count == 0) continue;
      const scenery::CoordinateRange range = TranslatorRange(layer.name, kind);
      ReportWarning("skipped ", WideIntToText(count), " pieces on layer ", layer.name,
                    " with coordinates beyond the translators' columns there (",
                    scenery::IntToText(range.lowest), " to ", scenery::IntToText(range.highest),
                    ")");
    }
  }
}

}  // namespace

bool ReportResult(const WalkResults& walked, const UnitChoice& units, const ResultNames& names) {
  const LayerTally& layers = walked.layers;
  const SkipCounts& skipped = walked.skipped;
  const ShapeWriter& shapes = walked.shapes;
  std::uint64_t areas = 0;
  std::uint64_t lines = 0;
  for (const OutputLayer& layer : layers.Layers()) {
    if (layer.areas == 0 && layer.lines == 0) continue;
    ReportCount(
        MessageText("Layer ", layer.name, ": "),
        MessageText(WideIntToText(layer.areas), " areas, ", WideIntToText(layer.lines), " lines"));
    areas += layer.areas;
    lines += layer.lines;
  }
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    if (skipped[i] == 0) continue;
    auto kind = static_cast<SkipKind>(i);
    const std::string count = MessageText(WideIntToText(skipped[i]), " ", SkipKindWords(kind));
    if (!IsLossKind(kind)) {
      ReportCount("Skipped: ", count);
    } else if (kind == SkipKind::OpenOnAreaLayer && !names.joined) {
      ReportWarning("skipped ", count, " (--join makes areas of segments that meet end to end)");
    } else {
      ReportWarning("skipped ", count);
    }
  }
  ReportBeyondTranslators(layers);
  ReportSplinesInBlocks(walked.splines, names.inPath);
  if (shapes.HolesWrittenAsAreas() > 0) {
    ReportLine("Note: a hole is written as its own area (",
               WideIntToText(shapes.HolesWrittenAsAreas()), " holes)");
  }
  if (shapes.UnclosedRings() > 0) {
    ReportLine("Note: an outline left open is closed from its last point back to its first (",
               WideIntToText(shapes.UnclosedRings()), " outlines)");
  }
  if (std::string note = DegreesNote(units, shapes.AllWithinDegrees()); !note.empty()) {
    ReportLine(note);
  }
  for (const LayerMapping* unused : layers.UnusedMappings()) {
    ReportWarning("no layer \"", unused->name, "\" in ", names.inPath, ": --layer ", unused->name,
                  "=", unused->key, " was not used");
  }
  const std::string collapse = CollapseReason(units, shapes.Collapsed(), areas + lines);
  if (areas == 0 && lines == 0) {
    ReportWarning("the drawing gave no areas and no lines", collapse.empty() ? "" : ": ", collapse);
  } else if (!collapse.empty()) {
    ReportWarning(collapse);
  }
  ReportUnreadLayers(layers.Layers(), names.mapData);
  if (!AnyOnTranslatorLayer(layers.Layers())) return false;
  ReportCount(MessageText("Written to ", names.outPath, ": "),
              MessageText(WideIntToText(areas), " areas, ", WideIntToText(lines), " lines"));
  return true;
}

}  // namespace prepdxf
