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
#include "gdal_session.h"
#include "geo_setup.h"
#include "input_check.h"
#include "layer_tally.h"
#include "map_walk.h"
#include "output_file.h"
#include "r12_writer.h"
#include "shape_writer.h"
#include "text_helpers.h"
#include "translator_limits.h"
#include "unit_choice.h"

namespace prepdxf {

namespace {

using scenery::Concat;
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

 private:
  ShapeWriter& shapes_;
  LayerTally& layers_;
  SkipCounts& skipped_;
  double scale_;
};

// True when OUT's target is IN or one of the files GDAL opened with it
// (sidecars, the archive of a member).
bool OutIsAnInput(GDALDataset& dataset, const std::string& inPath, const AtomicOutput& output) {
  std::optional<FileIdentity> target = output.TargetIdentity();
  if (!target) return false;
  std::vector<std::string> files{inPath};
  char** list = dataset.GetFileList();
  for (char** name = list; name != nullptr && *name != nullptr; ++name) files.emplace_back(*name);
  CSLDestroy(list);
  return AnyIsFile(files, *target);
}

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

void ReportResult(const SkipCounts& skipped, const ShapeWriter& shapes, const LayerTally& layers,
                  const Options& options) {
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
  if (shapes.HolesWrittenAsAreas() > 0) {
    ReportLine(Concat("Note: a hole is written as its own area (",
                      WideIntToText(shapes.HolesWrittenAsAreas()), " holes)"));
  }
  for (const LayerMapping* unused : layers.UnusedMappings()) {
    ReportWarning(Concat("no layer \"", unused->name, "\" in ", options.inPath, ": --layer ",
                         unused->name, "=", unused->key, " was not used"));
  }
  if (areas == 0 && lines == 0) ReportWarning("the drawing gave no areas and no lines");
  ReportCount(Concat("Written to ", options.outPath, ": "),
              Concat(WideIntToText(areas), " areas, ", WideIntToText(lines), " lines"));
}

}  // namespace

int RunConversion(const Options& options) {
  AtomicOutput output;
  std::string problem;
  if (options.outPath.size() > scenery::ShortText::kCapacity) {
    ReportError(Concat("cannot create ", options.outPath));
    return kExitUnwritableOutput;
  }
  if (!output.Resolve(options.outPath, problem)) {
    ReportError(problem);
    return kExitUnwritableOutput;
  }
  GdalMessages messages;
  double longestArc = 0;
  GDALDatasetUniquePtr dataset =
      OpenCheckedDrawing(options.inPath, options.maxEntities, problem, &longestArc);
  if (dataset == nullptr) {
    ReportUnreadable(options.inPath, problem, messages);
    return kExitUnreadableInput;
  }
  if (dataset->GetLayerCount() == 0) {
    ReportError(Concat("drawing ", options.inPath, " holds no vector layers"));
    return kExitUnreadableInput;
  }
  if (OutIsAnInput(*dataset, options.inPath, output)) {
    ReportError(Concat("OUT ", options.outPath, " is the drawing being read or one of its files"));
    return kExitUnwritableOutput;
  }
  if (int code = CheckCfgTarget(options); code != kExitOk) return code;
  GeoSetup geography;
  if (int code = PrepareGeography(*dataset, options, geography); code != kExitOk) return code;
  scenery::OutputFile out;
  if (!output.Begin(out)) {
    ReportError(Concat("cannot create ", options.outPath));
    return kExitUnwritableOutput;
  }
  ReportLine(Concat("Reading ", options.inPath));
  const bool isDxf = std::string_view(dataset->GetDriverName()) == "DXF";
  const DxfFacts facts = isDxf ? ReadDxfFacts(options.inPath) : DxfFacts{};
  const UnitChoice units = geography.projection && HoldsSpatialReference(*dataset)
                               ? ProjectedUnits()
                               : ChooseUnits(*dataset, options, isDxf ? &facts : nullptr);
  double longestPiece = options.maxSegment / units.scale;  // in drawing units
  if (options.maxSegment > 0) {
    if (longestPiece < longestArc / kMaxArcPieces) {
      longestPiece = longestArc / kMaxArcPieces;
      ReportWarning(Concat("--max-segment would cut the longest arc of ", options.inPath,
                           " into more than 100000 pieces; its arcs are cut into pieces of up "
                           "to ",
                           CoordinateText(std::ceil(longestPiece * units.scale * 10) / 10),
                           " metres instead"));
    }
    // Arcs are cut while GDAL opens the drawing (those in blocks) and reads it.
    SetArcMaxGap(longestPiece);
    dataset.reset();
    dataset = OpenCheckedDrawing(options.inPath, options.maxEntities, problem);
    if (dataset == nullptr) {
      ReportUnreadable(options.inPath, problem, messages);
      return kExitUnreadableInput;
    }
  }
  WalkOptions walk{options.arcStep,    options.hatchAreas,
                   units.scale,        options.maxSegment > 0 ? longestPiece : 0,
                   &facts.annotations, geography.projection.get()};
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
    if (options.map.airportMap) {
      WalkMap(*dataset, MapWalkSettings{&rows, &geography.aerodromes, options.map.keepAll, walk},
              sink, tally);
    } else {
      WalkDrawing(*dataset, walk, sink);
    }
    shapes.Finish();
    writer.WriteEnd();
    if (messages.Failed()) {
      ReportError(Concat("cannot read drawing ", options.inPath, ": ", messages.FirstFailure()));
      return kExitUnreadableInput;
    }
    if (RefusedAsDegrees(units, shapes.AllWithinDegrees())) {
      // With an origin given, only a source without a coordinate reference gets here.
      ReportError(geography.origin ? UnreferencedDegreesRefusal(options.inPath)
                                   : DegreesRefusal(options.inPath));
      return kExitUnreadableInput;
    }
    if (!out.Close()) throw scenery::FileWriteError(options.outPath);
  } catch (const scenery::FileWriteError&) {
    ReportError(Concat("disk write error writing ", options.outPath));
    return kExitUnwritableOutput;
  } catch (const FeatureLimitReached&) {
    ReportError(Concat("drawing ", options.inPath, " gives more than ",
                       WideIntToText(options.maxEntities),
                       " entities (--max-entities N sets the limit)"));
    return kExitUnreadableInput;
  }
  if (options.map.airportMap) ReportMapTally(tally);
  ReportResult(skipped, shapes, layers, options);
  // A report that cannot be written ends the run here, OUT untouched.
  scenery::console::Flush();
  if (int code = WriteCfgTarget(options, geography); code != kExitOk) return code;
  scenery::console::Flush();
  if (!output.Commit()) {
    ReportError(Concat("cannot replace ", options.outPath));
    return kExitUnwritableOutput;
  }
  return kExitOk;
}

}  // namespace prepdxf
