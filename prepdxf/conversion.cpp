// The conversion in its stages: IN opened and OUT and the CFGs checked
// before anything is written, the geography and the units planned (map data
// read once, into the plan of its drawing), the drawing walked into OUT
// under its temporary name, the result reported, then the CFGs written and
// all put in place. Each stage ends the run with its exit code when it
// cannot go on.
#include "conversion.h"

#include <gdal_priv.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "atomic_output.h"
#include "base/console_report.h"
#include "base/coordinate_text.h"
#include "base/exit_codes.h"
#include "console.h"
#include "conversion_report.h"
#include "file_errors.h"
#include "geo/unit_choice.h"
#include "geo_setup.h"
#include "input/arc_gap_limit.h"
#include "input/input_drawing.h"
#include "map/map_drawing.h"
#include "map/map_projection.h"
#include "map/map_report.h"
#include "output/cfg_target.h"
#include "output/cfg_writer.h"
#include "output/out_target.h"
#include "output/output_commit.h"
#include "output/r12_writer.h"
#include "output_file.h"
#include "shapes/drawing_walk.h"
#include "shapes/layer_tally.h"
#include "shapes/shape_writer.h"
#include "shapes/unread_layers.h"

namespace prepdxf {

namespace {

class Conversion {
 public:
  explicit Conversion(const Options& options) : options_(options) {}

  // OUT taken to the file it replaces, IN opened, and OUT and the CFG
  // checked against IN's files.
  int Open();
  int PrepareGeography();
  int BeginOut();
  // The scale to metres and the longest arc piece, IN opened again for it.
  int PlanUnits();
  int Walk();
  int Report();
  // The CFG written, the last report out, then OUT and the CFG in place.
  int Commit();

 private:
  // Map data: its plan drawn into OUT.
  void DrawMapData(const WalkOptions& walk, ShapeWriter& shapes);

  const Options& options_;
  scenery::AtomicOutput outTarget_;
  scenery::AtomicOutput cfgTarget_;
  scenery::AtomicOutput airportCfgTarget_;
  InputDrawing input_;
  GeoSetup geography_;
  UnitChoice units_;
  double longestPiece_ = 0;  // in drawing units; 0: no limit
  scenery::OutputFile out_;
  R12Writer writer_{out_};
  LayerTally layers_{options_.mappings};
  SkipCounts skipped_{};
  // Made once the scale is known.
  std::optional<ShapeWriter> shapes_;
  MapDrawingReport drawn_;
};

int Conversion::Open() {
  std::string problem;
  if (!outTarget_.Resolve(options_.outPath, true, problem)) {
    return ReportFailure(kExitUnwritableOutput, "OUT ", problem);
  }
  if (int code = OpenInput(options_.inPath, options_.maxEntities, input_); code != kExitOk) {
    return code;
  }
  if (input_.dataset->GetLayerCount() == 0) {
    return ReportFailure(kExitUnreadableInput, "drawing ", options_.inPath,
                         " holds no vector layers");
  }
  const std::vector<std::string> inputFiles = InputFiles(*input_.dataset, options_.inPath);
  if (int code = CheckOutTarget(outTarget_, options_.outPath, inputFiles, options_.inPath,
                                input_.facts.writtenByPrepdxf, options_.force);
      code != kExitOk) {
    return code;
  }
  const MapOptions& map = options_.map;
  for (auto [translator, path, target] :
       {std::tuple{CfgFor::Runvane, &map.cfgPath, &cfgTarget_},
        std::tuple{CfgFor::Tarnook, &map.airportCfgPath, &airportCfgTarget_}}) {
    if (int code = CheckCfgTarget(translator, *path, options_.force, options_.outPath,
                                  options_.outPath, inputFiles, outTarget_, *target);
        code != kExitOk) {
      return code;
    }
  }
  if (!map.cfgPath.empty() && !map.airportCfgPath.empty() &&
      airportCfgTarget_.SameTargetAs(cfgTarget_)) {
    return ReportFailure(kExitUsage, "--write-cfg and --write-airport-cfg name one file, ",
                         map.cfgPath);
  }
  return kExitOk;
}

int Conversion::PrepareGeography() {
  const GeographyRequest request{options_.map, options_.unitScale != 0, options_.unitsInDegrees,
                                 options_.arcStep};
  return prepdxf::PrepareGeography(input_, request, geography_);
}

int Conversion::BeginOut() {
  if (!outTarget_.Begin(out_)) {
    return ReportFailure(kExitUnwritableOutput, "cannot create ", options_.outPath);
  }
  // Map data was read as the geography was planned.
  if (!options_.map.airportMap) ReportLine("Reading ", options_.inPath);
  return kExitOk;
}

int Conversion::PlanUnits() {
  GDALDataset& dataset = *input_.dataset;
  const bool isDxf = std::string_view(dataset.GetDriverName()) == "DXF";
  units_ = geography_.projection && (options_.unitsInDegrees || HoldsSpatialReference(dataset))
               ? ProjectedUnits(options_.unitsInDegrees)
               : ChooseUnits(dataset, GivenUnits{options_.unitScale, options_.unitName},
                             isDxf ? &input_.facts : nullptr);
  if (options_.maxSegment <= 0) return kExitOk;
  longestPiece_ = options_.maxSegment / units_.scale;
  const double longestArc = input_.facts.longestArc;
  if (longestPiece_ < longestArc / kMaxArcPieces) {
    longestPiece_ = longestArc / kMaxArcPieces;
    ReportWarning("--max-segment would cut the longest arc of ", options_.inPath,
                  " into more than 100000 pieces; its arcs are cut into pieces of up to ",
                  CoordinateText(std::ceil(longestPiece_ * units_.scale * 10) / 10),
                  " metres instead");
  }
  // Arcs are cut while GDAL opens the drawing (those in blocks) and reads it.
  SetArcMaxGap(longestPiece_);
  return ReopenInput(input_);
}

int Conversion::Walk() {
  WalkOptions walk{options_.arcStep, options_.hatchAreas,       units_.scale,
                   longestPiece_,    &input_.facts.annotations, geography_.projection.get()};
  walk.inDegrees = options_.unitsInDegrees;
  walk.maxFeatures = options_.maxEntities;
  walk.fitPointSplines = &input_.facts.splines;
  ShapeWriter& shapes = shapes_.emplace(writer_, layers_, skipped_, options_.join, units_.scale);
  try {
    writer_.WriteStart();
    if (options_.map.airportMap) {
      DrawMapData(walk, shapes);
    } else {
      WalkDrawing(*input_.dataset, walk, shapes);
    }
    shapes.Finish();
    writer_.WriteEnd();
    if (int code = ReadingOutcome(input_); code != kExitOk) return code;
    if (RefusedAsDegrees(units_, shapes.AllWithinDegrees())) {
      return ReportFailure(kExitUnreadableInput, DegreesRefusal(options_.inPath));
    }
    if (!out_.Close()) throw scenery::FileWriteError(options_.outPath);
  } catch (const scenery::FileWriteError&) {
    return ReportFailure(kExitUnwritableOutput, "disk write error writing ", options_.outPath);
  } catch (const FeatureLimitReached&) {
    return EntityLimitReached(input_);
  }
  return kExitOk;
}

void Conversion::DrawMapData(const WalkOptions& walk, ShapeWriter& shapes) {
  MapDrawingSettings drawing{&geography_.rows, walk, nullptr, options_.map.runwayWidth};
  std::optional<MapProjection> projection;
  if (geography_.projection) {
    projection.emplace(*geography_.origin, geography_.plan.read, options_.unitsInDegrees);
    drawing.project = [&projection](std::uint16_t layer, OGRGeometry& geometry) {
      return projection->Project(layer, geometry);
    };
  }
  const MapPlan& plan = geography_.plan;
  drawn_ = DrawMap(plan.read, plan.features, plan.owners, drawing, shapes, layers_);
}

int Conversion::Report() {
  if (options_.map.airportMap) {
    ReportDrawing(drawn_);
    ReportRows(geography_.rows, geography_.plan, &drawn_.rows);
  }
  const WalkResults walked{layers_, *shapes_, skipped_, input_.facts.splines};
  const ResultNames names{options_.inPath, options_.outPath, options_.join,
                          !options_.map.airportMap && IsMapData(*input_.dataset)};
  if (ReportResult(walked, units_, names)) return kExitOk;
  return ReportFailure(kExitNothingToTranslate, "no area or line of ", options_.inPath,
                       " is on a layer the translators read; ", options_.outPath, " is unchanged");
}

int Conversion::Commit() {
  const MapOptions& map = options_.map;
  std::vector<WrittenCfg> written;
  // The origin is known: a CFG cannot be asked for without one.
  if (!map.cfgPath.empty() && geography_.origin) {
    CfgContent content{options_.outPath, *geography_.origin, std::nullopt};
    if (const AerodromeRecord* aerodrome = HeightAerodrome(geography_)) {
      content.elevation = aerodrome->elevation;
      if (aerodrome->elevation) {
        if (std::string problem = ElevationProblem(*aerodrome->elevation); !problem.empty()) {
          ReportWarning(problem, ": HEIGHT is 0 in ", map.cfgPath);
        }
      }
    }
    if (int code = WriteCfgTarget(map.cfgPath, content, cfgTarget_); code != kExitOk) return code;
    written.push_back(WrittenCfg{cfgTarget_, map.cfgPath, CfgOption(CfgFor::Runvane)});
  }
  if (!map.airportCfgPath.empty()) {
    if (int code = WriteAirportCfgTarget(map.airportCfgPath, options_.outPath, airportCfgTarget_);
        code != kExitOk) {
      return code;
    }
    written.push_back(
        WrittenCfg{airportCfgTarget_, map.airportCfgPath, CfgOption(CfgFor::Tarnook)});
  }
  // The last report: a console that cannot take it ends the run here, with
  // OUT and the CFGs as they were.
  scenery::console::Flush();
  return CommitOutputs(outTarget_, options_.outPath, written);
}

}  // namespace

int RunConversion(const Options& options) {
  Conversion conversion(options);
  for (int (Conversion::*stage)() :
       {&Conversion::Open, &Conversion::PrepareGeography, &Conversion::BeginOut,
        &Conversion::PlanUnits, &Conversion::Walk, &Conversion::Report, &Conversion::Commit}) {
    if (int code = (conversion.*stage)(); code != kExitOk) return code;
  }
  return kExitOk;
}

}  // namespace prepdxf
