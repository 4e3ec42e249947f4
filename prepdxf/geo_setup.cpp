#include "geo_setup.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "console_report.h"
#include "exit_codes.h"

namespace prepdxf {

using scenery::Concat;

bool HoldsGeographicLayer(GDALDataset& dataset) {
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (IsGeographicLayer(*layer)) return true;
  }
  return false;
}

int PrepareGeography(GDALDataset& dataset, const Options& options, GeoSetup& setup) {
  const MapOptions& map = options.map;
  const bool geographic = HoldsGeographicLayer(dataset);
  if (map.airportMap || !map.cfgPath.empty() || (geographic && !map.origin)) {
    setup.aerodromes = AerodromeSet::Find(dataset);
  }
  const Aerodrome* main = setup.aerodromes.Main();
  setup.origin = map.origin;
  if (setup.origin) {
    ReportLine(Concat("Origin: ", setup.origin->Text()));
  } else if (geographic) {
    setup.origin = setup.aerodromes.Centre();
    if (!setup.origin) {
      ReportError(Concat(options.inPath,
                         " is in longitude and latitude and names no aerodrome: give the "
                         "drawing's 0,0 with --origin LAT,LON"));
      return kExitUsage;
    }
    ReportLine(Concat("Origin: ", setup.origin->Text(), ", the centre of the aerodrome",
                      main->name.empty() ? "" : Concat(" ", main->name).view()));
  } else if (!map.cfgPath.empty()) {
    ReportError(Concat("--write-cfg needs the reference point: ", options.inPath,
                       " is in metres, so give it with --origin LAT,LON"));
    return kExitUsage;
  }
  if (setup.origin) setup.projection = std::make_unique<LocalProjection>(*setup.origin);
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
