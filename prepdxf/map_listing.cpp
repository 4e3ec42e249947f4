#include "map_listing.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdint>
#include <vector>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "input/input_drawing.h"
#include "map/feature_tags.h"
#include "map/map_walk.h"
#include "message_text.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::WideIntToText;

}  // namespace

int RunMapListing(const Options& options) {
  const std::vector<TagRow> rows = options.map.Rows();
  std::vector<std::uint64_t> taken(rows.size(), 0);
  std::uint64_t notInTable = 0;
  if (!options.inPath.empty()) {
    InputDrawing input;
    if (int code = OpenInput(options.inPath, options.maxEntities, input); code != kExitOk) {
      return code;
    }
    GDALDataset& dataset = *input.dataset;
    dataset.ResetReading();
    for (;;) {
      OGRFeatureUniquePtr feature(dataset.GetNextFeature(nullptr, nullptr, nullptr, nullptr));
      if (!feature) break;
      const OGRGeometry* geometry = feature->GetGeometryRef();
      TagLookup tags = [&feature](std::string_view key) { return FeatureTag(*feature, key); };
      const TagRow* row = geometry != nullptr ? FindRow(rows, ClassOf(*geometry), tags) : nullptr;
      if (row != nullptr) {
        ++taken[static_cast<std::size_t>(row - rows.data())];
      } else if (tags("aeroway") != "aerodrome") {
        ++notInTable;
      }
    }
    input.dataset.reset();
    if (int code = ReadingOutcome(input); code != kExitOk) return code;
  }
  ReportLine("Map table airport: ", WideIntToText(rows.size()),
             " rows; of the rows that take a feature, the last one counts");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string row = DescribeRow(rows[i]);
    if (options.inPath.empty()) {
      ReportLine(row);
    } else {
      ReportCount(scenery::MessageText(row, ": "),
                  scenery::MessageText(WideIntToText(taken[i]), " features"));
    }
  }
  if (!options.inPath.empty()) {
    ReportCount("Not in the map table: ",
                scenery::MessageText(WideIntToText(notInTable), " features"));
  }
  return kExitOk;
}

}  // namespace prepdxf
