/*
 * Settles where on the earth a drawing lies before it is drawn. PrepareGeography drives the work:
 * it reads the source through Plan when map data, a CFG or a missing origin calls for it, then
 * takes the origin from --origin or else from the centre of the main aerodrome, and last builds
 * the projection around it. Results gather in the caller's GeoSetup, and a code other than kExitOk
 * is passed straight up.
 */
#include "geo_setup.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdio>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "input/input_drawing.h"
#include "map/map_report.h"
#include "message_text.h"
#include "shapes/drawing_walk.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

std::string Megabytes(std::size_t bytes) {
  // Decimal megabytes: 2,500,000 bytes give "2.5 MB", while 40,000 bytes would round to "0.0 MB"
  // and so get the wording below.
  const double megabytes = static_cast<double>(bytes) / 1e6;
  if (megabytes < 0.1) return "under 0.1 MB";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", megabytes);
  return text;
}

// The one read of IN: the plan of a map conversion, or for another source
// the aerodromes alone.
int Plan(InputDrawing& input, const GeographyRequest& request, GeoSetup& setup) {
  MapPlanSettings settings;
  settings.rows = &setup.rows;
  settings.keepAll = request.map.keepAll;
  settings.aerodrome = request.map.aerodrome;
  settings.origin = request.map.origin;
  settings.read.rows = &setup.rows;
  settings.read.arcStep = request.arcStep;
  settings.read.maxFeatures = input.maxEntities;
  settings.read.inDegrees = request.inDegrees;
  std::string problem;
  bool planned = false;
  // At most two passes: after the first, ReopenForNodeIds tells whether the source has to be read
  // again, and the second pass leaves the loop without asking.
  for (bool again = false;; again = true) {
    try {
      planned = PlanMap(*input.dataset, settings, setup.plan, problem);
    } catch (const FeatureLimitReached&) {
      return EntityLimitReached(input);
    }
    int code = kExitOk;
    if (again || !ReopenForNodeIds(input, code)) break;
    if (code != kExitOk) return code;
    // The second pass starts from an empty plan, so nothing of the first is kept or counted twice.
    setup.plan = MapPlan{};
  }
  // What GDAL could not read is said before anything about its places.
  if (int code = ReadingOutcome(input); code != kExitOk) return code;
  if (!planned) return ReportFailure(kExitUsage, "--aerodrome: ", problem);
  return kExitOk;
}

}  // namespace

// One such layer is enough, so a dataset that mixes degrees and metres counts as geographic.
bool HoldsGeographicLayer(GDALDataset& dataset) {
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (IsGeographicLayer(*layer)) return true;
  }
  return false;
}

bool HoldsSpatialReference(GDALDataset& dataset) {
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (layer->GetSpatialRef() != nullptr) return true;
  }
  return false;
}

UnitChoice ProjectedUnits(bool unitsInDegrees) {
  ReportLine(unitsInDegrees
                 ? "Units: degrees (--units), projected to metres around the origin"
                 : "Units: metres around the origin (projected from the coordinate reference)");
  return UnitChoice{};
}

int ReadMapData(InputDrawing& input, const GeographyRequest& request, GeoSetup& setup) {
  // Filled before Plan runs, because the settings there only point to this table.
  setup.rows = request.map.Rows();
  ReportLine("Reading ", input.path);
  if (int code = Plan(input, request, setup); code != kExitOk) return code;
  const MapFeatureStore& store = setup.plan.read.features;
  ReportCount("Kept for the end of the read: ",
              scenery::MessageText(scenery::WideIntToText(store.Count()), " features, ",
                                   scenery::WideIntToText(store.Points()), " points (",
                                   Megabytes(store.MemoryBytes()), ")"));
  ReportAerodromes(setup.plan, input.path);
  return kExitOk;
}

int PrepareGeography(InputDrawing& input, const GeographyRequest& request, GeoSetup& setup) {
  const MapOptions& map = request.map;
  const std::string& inPath = input.path;
  // With --units or --scale given this is false even for layers in degrees, so no centre is looked
  // for and no lack of an origin is refused on that account.
  const bool geographic = !request.unitsGiven && HoldsGeographicLayer(*input.dataset);
  if (map.airportMap) {
    if (int code = ReadMapData(input, request, setup); code != kExitOk) return code;
  } else if (!map.cfgPath.empty() || (geographic && !map.origin)) {
    if (int code = Plan(input, request, setup); code != kExitOk) return code;
  }
  setup.origin = map.origin;
  // A given origin wins over the aerodrome's centre; without a main aerodrome the origin stays
  // empty and the branches below decide.
  if (!setup.origin && geographic && setup.plan.main) {
    setup.origin = CentreOf(setup.plan, setup.plan.main->index);
  }
  if (setup.origin) {
    ReportOrigin(*setup.origin, setup.plan, map.origin.has_value());
  } else if (geographic && !request.listing) {
    // A listing gets past both refusals without an origin.
    if (map.airportMap && setup.plan.read.aerodromes.empty()) {
      return ReportFailure(kExitUnreadableInput, inPath,
                           " names no aerodrome (aeroway=aerodrome) whose centre could be the "
                           "drawing's 0,0: give it with --origin LAT,LON");
    }
    return ReportFailure(kExitUnreadableInput, DegreesRefusal(inPath));
  } else if (!map.cfgPath.empty() && !request.listing) {
    return ReportFailure(kExitUsage, "--write-cfg needs the reference point: ", inPath,
                         " is in metres, so give it with --origin LAT,LON");
  }
  // The projection stays null when the units were given, though the origin is kept and reported.
  if (setup.origin && !request.unitsGiven && !request.listing) {
    setup.projection = std::make_unique<LocalProjection>(*setup.origin);
  }
  if (map.airportMap) ReportBound(setup.plan, map.keepAll);
  return kExitOk;
}

// The result points into setup.plan, so it lasts only until that plan is replaced or destroyed;
// null means no main aerodrome.
const AerodromeRecord* HeightAerodrome(const GeoSetup& setup) {
  if (!setup.plan.main) return nullptr;
  return &setup.plan.read.aerodromes[setup.plan.main->index];
}

}  // namespace prepdxf
