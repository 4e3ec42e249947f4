#include "conversion.h"

#include <gdal_priv.h>
#include <ogr_geometry.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "cfg_target.h"
#include "console_report.h"
#include "drawing_walk.h"
#include "exit_codes.h"
#include "file_errors.h"
#include "gdal_session.h"
#include "geo_setup.h"
#include "layer_tally.h"
#include "map_walk.h"
#include "output_file.h"
#include "r12_writer.h"
#include "shape_writer.h"
#include "text_helpers.h"
#include "unit_choice.h"

namespace prepdxf {

namespace {

using scenery::Concat;
using scenery::WideIntToText;

std::vector<Point> PointsOf(const OGRSimpleCurve& curve, int count, double scale) {
  std::vector<Point> points(static_cast<std::size_t>(count));
  const bool hasZ = curve.Is3D();
  for (int i = 0; i < count; ++i) {
    points[static_cast<std::size_t>(i)] =
        Point{curve.getX(i) * scale, curve.getY(i) * scale, hasZ ? curve.getZ(i) * scale : 0};
  }
  return points;
}

class ConvertingSink : public DrawingSink {
 public:
  ConvertingSink(ShapeWriter& shapes, LayerTally& layers, SkipCounts& skipped, double scale)
      : shapes_(shapes), layers_(layers), skipped_(skipped), scale_(scale) {}

  void OnArea(std::string_view layer, const OGRSimpleCurve& ring, int vertexCount,
              bool hole) override {
    shapes_.Area(layer, PointsOf(ring, vertexCount, scale_), hole);
  }

  void OnOpenLine(std::string_view layer, const OGRSimpleCurve& line) override {
    shapes_.Line(layer, PointsOf(line, line.getNumPoints(), scale_));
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

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

void RemoveOutput(scenery::OutputFile& out, const std::string& path) {
  try {
    out.Close();
  } catch (const scenery::FileWriteError&) {
    // The file goes anyway.
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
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
  GdalMessages messages;
  GDALDataset* dataset = OpenDrawing(options.inPath);
  if (dataset == nullptr) {
    ReportError(CannotReadText(options.inPath, messages));
    return kExitUnreadableInput;
  }
  struct Closer {
    GDALDataset* dataset;
    ~Closer() { CloseDrawing(dataset); }
  } closer{dataset};
  if (dataset->GetLayerCount() == 0) {
    ReportError(Concat("drawing ", options.inPath, " holds no vector layers"));
    return kExitUnreadableInput;
  }
  if (SameFile(options.inPath, options.outPath)) {
    ReportError(Concat("OUT ", options.outPath, " is the drawing being read"));
    return kExitUnwritableOutput;
  }
  if (int code = CheckCfgTarget(options); code != kExitOk) return code;
  GeoSetup geography;
  if (int code = PrepareGeography(*dataset, options, geography); code != kExitOk) return code;
  scenery::OutputFile out;
  if (options.outPath.size() > scenery::ShortText::kCapacity || !out.Create(options.outPath)) {
    ReportError(Concat("cannot create ", options.outPath));
    return kExitUnwritableOutput;
  }
  ReportLine(Concat("Reading ", options.inPath));
  const bool isDxf = std::string_view(dataset->GetDriverName()) == "DXF";
  const DxfFacts facts = isDxf ? ReadDxfFacts(options.inPath) : DxfFacts{};
  const UnitChoice units = geography.projection && HoldsSpatialReference(*dataset)
                               ? ProjectedUnits()
                               : ChooseUnits(*dataset, options, isDxf ? &facts : nullptr);
  if (options.maxSegment > 0) {
    // Arcs are cut while GDAL opens the drawing (those in blocks) and reads it.
    SetArcMaxGap(options.maxSegment / units.scale);
    CloseDrawing(dataset);
    closer.dataset = dataset = OpenDrawing(options.inPath);
    if (dataset == nullptr) {
      RemoveOutput(out, options.outPath);
      ReportError(CannotReadText(options.inPath, messages));
      return kExitUnreadableInput;
    }
  }
  WalkOptions walk{options.arcStep,    options.hatchAreas,
                   units.scale,        options.maxSegment / units.scale,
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
    if (options.map.airportMap) {
      WalkMap(*dataset, MapWalkSettings{&rows, &geography.aerodromes, options.map.keepAll, walk},
              sink, tally);
    } else {
      WalkDrawing(*dataset, walk, sink);
    }
    shapes.Finish();
    writer.WriteEnd();
    if (messages.Failed()) {
      RemoveOutput(out, options.outPath);
      ReportError(Concat("cannot read drawing ", options.inPath, ": ", messages.FirstFailure()));
      return kExitUnreadableInput;
    }
    if (RefusedAsDegrees(units, shapes.AllWithinDegrees())) {
      RemoveOutput(out, options.outPath);
      // With an origin given, only a source without a coordinate reference gets here.
      ReportError(geography.origin ? UnreferencedDegreesRefusal(options.inPath)
                                   : DegreesRefusal(options.inPath));
      return kExitUnreadableInput;
    }
    if (!out.Close()) throw scenery::FileWriteError(options.outPath);
  } catch (const scenery::FileWriteError&) {
    RemoveOutput(out, options.outPath);
    ReportError(Concat("disk write error writing ", options.outPath));
    return kExitUnwritableOutput;
  }
  if (options.map.airportMap) ReportMapTally(tally);
  ReportResult(skipped, shapes, layers, options);
  return WriteCfgTarget(options, geography);
}

}  // namespace prepdxf
