#include "conversion.h"

#include <gdal_priv.h>
#include <ogr_geometry.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "atomic_output.h"
#include "cfg_target.h"
#include "checked_open.h"
#include "console.h"
#include "console_report.h"
#include "coordinate_text.h"
#include "drawing_walk.h"
#include "exit_codes.h"
#include "file_errors.h"
#include "fit_point_splines.h"
#include "gdal_session.h"
#include "geo_setup.h"
#include "layer_tally.h"
#include "map_walk.h"
#include "message_text.h"
#include "out_target.h"
#include "output_commit.h"
#include "output_file.h"
#include "r12_writer.h"
#include "shape_writer.h"
#include "text_helpers.h"
#include "translator_limits.h"
#include "unit_choice.h"
#include "unread_layers.h"

namespace prepdxf {

namespace {

using scenery::Concat;
using scenery::MessageText;
using scenery::WideIntToText;

std::vector<Point> Scaled(std::span<const Point> points, double scale) {
  std::vector<Point> scaled(points.begin(), points.end());
  for (Point& point : scaled) point = Point{point.x * scale, point.y * scale, point.z * scale};
  return scaled;
}

class ConvertingSink : public DrawingSink {
 public:
  ConvertingSink(ShapeWriter& shapes, LayerTally& layers, SkipCounts& skipped, double scale)
      : shapes_(shapes), layers_(layers), skipped_(skipped), scale_(scale) {}

  void OnArea(std::string_view layer, std::span<const Point> ring, bool hole) override {
    shapes_.Area(layer, Scaled(ring, scale_), hole);
  }

  void OnOpenLine(std::string_view layer, std::span<const Point> line) override {
    shapes_.Line(layer, Scaled(line, scale_));
  }

  void OnSkipped(std::string_view layer, SkipKind kind) override {
    layers_.For(layer);  // a layer that only held skipped kinds was still there
    ++skipped_[static_cast<std::size_t>(kind)];
  }

  void OnUnclosedRing(std::string_view) override { ++unclosedRings_; }
  std::uint64_t UnclosedRings() const { return unclosedRings_; }

 private:
  ShapeWriter& shapes_;
  LayerTally& layers_;
  SkipCounts& skipped_;
  double scale_;
  std::uint64_t unclosedRings_ = 0;
};

void ReportMapTally(const MapTally& tally) {
  ReportCount("Map features taken: ", WideIntToText(tally.taken));
  if (tally.notInTable > 0) {
    ReportCount("Not in the map table: ", Concat(WideIntToText(tally.notInTable), " features"));
  }
  if (tally.outside > 0) {
    ReportCount("Outside the aerodrome: ",
                Concat(WideIntToText(tally.outside), " features (--all keeps them)"));
  }
  if (tally.awayFromAerodrome > 0) {
    ReportCount("Highways other than service roads away from the aerodrome: ",
                Concat(WideIntToText(tally.awayFromAerodrome), " (left out)"));
  }
}

// Shapes a translator would refuse on their layer, per layer and entity kind.
void ReportBeyondTranslators(const LayerTally& layers) {
  for (const OutputLayer& layer : layers.Layers()) {
    for (auto [count, kind] :
         {std::pair{layer.areasBeyondTranslators, scenery::EntityKind::Polyline},
          std::pair{layer.linesBeyondTranslators, scenery::EntityKind::Line}}) {
      if (count == 0) continue;
      const scenery::CoordinateRange range = TranslatorRange(layer.name, kind);
      ReportWarning(Concat("skipped ", WideIntToText(count), " pieces on layer ", layer.name,
                           " with coordinates beyond the translators' columns there (",
                           scenery::IntToText(range.lowest), " to ",
                           scenery::IntToText(range.highest), ")"));
    }
  }
}

// False, with OUT's line left out, when no area or line reached a layer a
// translator reads.
bool ReportResult(const SkipCounts& skipped, const FitPointSplines& splines,
                  const ShapeWriter& shapes, const ConvertingSink& sink, const LayerTally& layers,
                  const UnitChoice& units, const Options& options, bool mapData) {
  std::uint64_t areas = 0;
  std::uint64_t lines = 0;
  for (const OutputLayer& layer : layers.Layers()) {
    if (layer.areas == 0 && layer.lines == 0) continue;
    ReportCount(Concat("Layer ", layer.name, ": "), Concat(WideIntToText(layer.areas), " areas, ",
                                                           WideIntToText(layer.lines), " lines"));
    areas += layer.areas;
    lines += layer.lines;
  }
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    if (skipped[i] == 0) continue;
    auto kind = static_cast<SkipKind>(i);
    scenery::ShortText text =
        Concat("skipped ", WideIntToText(skipped[i]), " ", SkipKindWords(kind));
    if (IsLossKind(kind)) {
      if (kind == SkipKind::OpenOnAreaLayer && !options.join) {
        text.Append(" (--join makes areas of segments that meet end to end)");
      }
      ReportWarning(text);
    } else {
      ReportCount("Skipped: ", Concat(WideIntToText(skipped[i]), " ", SkipKindWords(kind)));
    }
  }
  ReportBeyondTranslators(layers);
  ReportSplinesInBlocks(splines, options.inPath);
  if (shapes.HolesWrittenAsAreas() > 0) {
    ReportLine(Concat("Note: a hole is written as its own area (",
                      WideIntToText(shapes.HolesWrittenAsAreas()), " holes)"));
  }
  if (sink.UnclosedRings() > 0) {
    ReportLine(
        Concat("Note: an outline left open is closed from its last point back to its "
               "first (",
               WideIntToText(sink.UnclosedRings()), " outlines)"));
  }
  if (std::string note = DegreesNote(units, shapes.AllWithinDegrees()); !note.empty()) {
    ReportLine(note);
  }
  for (const LayerMapping* unused : layers.UnusedMappings()) {
    ReportWarning(MessageText("no layer \"", unused->name, "\" in ", options.inPath, ": --layer ",
                              unused->name, "=", unused->key, " was not used"));
  }
  const std::string collapse = CollapseReason(units, shapes.Collapsed(), areas + lines);
  if (areas == 0 && lines == 0) {
    ReportWarning("the drawing gave no areas and no lines" +
                  (collapse.empty() ? std::string() : ": " + collapse));
  } else if (!collapse.empty()) {
    ReportWarning(collapse);
  }
  ReportUnreadLayers(layers.Layers(), mapData);
  if (!AnyOnTranslatorLayer(layers.Layers())) return false;
  ReportCount(MessageText("Written to ", options.outPath, ": "),
              Concat(WideIntToText(areas), " areas, ", WideIntToText(lines), " lines"));
  return true;
}

}  // namespace

int RunConversion(const Options& options) {
  scenery::AtomicOutput output;
  std::string problem;
  if (!output.Resolve(options.outPath, true, problem)) {
    ReportError("OUT " + problem);
    return kExitUnwritableOutput;
  }
  GdalMessages messages;
  DxfFacts facts;
  messages.PassOver(&facts.splines);
  GDALDatasetUniquePtr dataset =
      OpenCheckedDrawing(options.inPath, options.maxEntities, problem, facts);
  if (dataset == nullptr) {
    ReportUnreadable(options.inPath, problem, messages);
    return kExitUnreadableInput;
  }
  if (dataset->GetLayerCount() == 0) {
    ReportError(MessageText("drawing ", options.inPath, " holds no vector layers"));
    return kExitUnreadableInput;
  }
  const std::vector<std::string> inputFiles = InputFiles(*dataset, options.inPath);
  if (int code = CheckOutTarget(output, options.outPath, inputFiles, options.inPath, options.force);
      code != kExitOk) {
    return code;
  }
  scenery::AtomicOutput cfg;
  if (int code = CheckCfgTarget(options, inputFiles, output, cfg); code != kExitOk) return code;
  GeoSetup geography;
  if (int code = PrepareGeography(*dataset, options, geography); code != kExitOk) return code;
  scenery::OutputFile out;
  if (!output.Begin(out)) {
    ReportError(MessageText("cannot create ", options.outPath));
    return kExitUnwritableOutput;
  }
  ReportLine(MessageText("Reading ", options.inPath));
  const bool isDxf = std::string_view(dataset->GetDriverName()) == "DXF";
  const UnitChoice units =
      geography.projection && (options.unitsInDegrees || HoldsSpatialReference(*dataset))
          ? ProjectedUnits(options.unitsInDegrees)
          : ChooseUnits(*dataset, options, isDxf ? &facts : nullptr);
  double longestPiece = options.maxSegment / units.scale;  // in drawing units
  if (options.maxSegment > 0) {
    if (longestPiece < facts.longestArc / kMaxArcPieces) {
      longestPiece = facts.longestArc / kMaxArcPieces;
      ReportWarning(MessageText("--max-segment would cut the longest arc of ", options.inPath,
                                " into more than 100000 pieces; its arcs are cut into pieces of "
                                "up to ",
                                CoordinateText(std::ceil(longestPiece * units.scale * 10) / 10),
                                " metres instead"));
    }
    // Arcs are cut while GDAL opens the drawing (those in blocks) and reads it.
    SetArcMaxGap(longestPiece);
    dataset.reset();
    dataset = ReopenCheckedDrawing(options.inPath);
    if (dataset == nullptr) {
      ReportUnreadable(options.inPath, problem, messages);
      return kExitUnreadableInput;
    }
  }
  WalkOptions walk{options.arcStep,    options.hatchAreas,
                   units.scale,        options.maxSegment > 0 ? longestPiece : 0,
                   &facts.annotations, geography.projection.get()};
  walk.inDegrees = options.unitsInDegrees;
  R12Writer writer(out);
  LayerTally layers(options.mappings);
  SkipCounts skipped{};
  ShapeWriter shapes(writer, layers, skipped, options.join);
  ConvertingSink sink(shapes, layers, skipped, units.scale);
  const std::vector<TagRow> rows = options.map.Rows();
  MapTally tally;
  try {
    writer.WriteStart();
    walk.maxFeatures = options.maxEntities;
    walk.fitPointSplines = &facts.splines;
    if (options.map.airportMap) {
      WalkMap(*dataset, MapWalkSettings{&rows, &geography.aerodromes, options.map.keepAll, walk},
              sink, tally);
    } else {
      WalkDrawing(*dataset, walk, sink);
    }
    shapes.Finish();
    writer.WriteEnd();
    if (messages.Failed()) {
      ReportError(
          MessageText("cannot read drawing ", options.inPath, ": ", messages.FirstFailure()));
      return kExitUnreadableInput;
    }
    if (RefusedAsDegrees(units, shapes.AllWithinDegrees())) {
      ReportError(DegreesRefusal(options.inPath));
      return kExitUnreadableInput;
    }
    if (!out.Close()) throw scenery::FileWriteError(options.outPath);
  } catch (const scenery::FileWriteError&) {
    ReportError(MessageText("disk write error writing ", options.outPath));
    return kExitUnwritableOutput;
  } catch (const FeatureLimitReached&) {
    ReportError(MessageText("drawing ", options.inPath, " gives more than ",
                            WideIntToText(options.maxEntities),
                            " entities (--max-entities N sets the limit)"));
    return kExitUnreadableInput;
  }
  if (options.map.airportMap) ReportMapTally(tally);
  if (!ReportResult(skipped, facts.splines, shapes, sink, layers, units, options,
                    !options.map.airportMap && IsMapData(*dataset))) {
    ReportError(MessageText("no area or line of ", options.inPath,
                            " is on a layer the translators read; ", options.outPath,
                            " is unchanged"));
    return kExitNothingToTranslate;
  }
  bool cfgWritten = false;
  if (int code = WriteCfgTarget(options, geography, cfg, cfgWritten); code != kExitOk) return code;
  // The last report: a console that cannot take it ends the run here, with
  // OUT and the CFG as they were.
  scenery::console::Flush();
  return CommitOutputs(output, options.outPath, cfgWritten ? &cfg : nullptr, options.map.cfgPath);
}

}  // namespace prepdxf
