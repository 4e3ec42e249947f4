#include "geo_setup.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "message_text.h"

namespace prepdxf {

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

int PrepareGeography(GDALDataset& dataset, const MapOptions& map, bool unitsGiven,
                     const std::string& inPath, GeoSetup& setup) {
  const bool geographic = !unitsGiven && HoldsGeographicLayer(dataset);
  if (map.airportMap || !map.cfgPath.empty() || (geographic && !map.origin)) {
    setup.aerodromes = AerodromeSet::Find(dataset);
  }
  const Aerodrome* main = setup.aerodromes.Main();
  setup.origin = map.origin;
  if (setup.origin) {
    ReportLine("Origin: ", setup.origin->Text());
  } else if (geographic) {
    setup.origin = setup.aerodromes.Centre();
    if (!setup.origin) {
      return ReportFailure(kExitUnreadableInput, DegreesRefusal(inPath));
    }
    ReportLine("Origin: ", setup.origin->Text(), ", the centre of the aerodrome",
               main->name.empty() ? "" : " ", main->name);
  } else if (!map.cfgPath.empty()) {
    return ReportFailure(kExitUsage, "--write-cfg needs the reference point: ", inPath,
                         " is in metres, so give it with --origin LAT,LON");
  }
  if (setup.origin && !unitsGiven) {
    setup.projection = std::make_unique<LocalProjection>(*setup.origin);
  }
  if (map.airportMap) {
    setup.aerodromes.Frame(setup.projection.get());
    if (!setup.aerodromes.HasAreas()) {
      ReportLine("No aerodrome area: every feature of the map table is kept");
    } else if (map.keepAll) {
      ReportLine("Features outside the aerodrome are kept (--all)");
    }
  }
  return kExitOk;
}

}  // namespace prepdxf
