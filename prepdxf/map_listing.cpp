/*
 * Shows the map table and, when a drawing is named, what its rows take from that drawing. The
 * first step that fails ends the run with its own exit code.
 */
#include "map_listing.h"

#include <vector>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "geo_setup.h"
#include "input/input_drawing.h"
#include "map/map_report.h"
#include "text_helpers.h"

namespace prepdxf {

int RunMapListing(const Options& options) {
  const std::vector<TagRow> rows = options.map.Rows();
  ReportLine("Map table airport: ", scenery::WideIntToText(rows.size()),
             " rows; of the rows that take a feature, the last one counts");
  // Without a drawing the table is the whole answer, so nothing is opened or projected.
  if (options.inPath.empty()) {
    for (const TagRow& row : rows) ReportLine(DescribeRow(row));
    return kExitOk;
  }
  InputDrawing input;
  if (int code = OpenInput(options.inPath, options.maxEntities, input); code != kExitOk) {
    return code;
  }
  // Read and bounded as a conversion does, so that the counts are its own.
  MapOptions map = options.map;
  // Set on a copy because options is const; the request below then asks for the airport map
  // whatever options holds.
  map.airportMap = true;
  const GeographyRequest request{map, options.unitScale != 0, options.unitsInDegrees,
                                 options.arcStep, true};
  GeoSetup geography;
  if (int code = PrepareGeography(input, request, geography); code != kExitOk) return code;
  ReportRows(geography.rows, geography.plan, nullptr, true);
  ReportAerodromeList(geography.plan);
  return kExitOk;
}

}  // namespace prepdxf
