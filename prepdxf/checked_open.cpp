/*
 * Opens a drawing only after its path has passed and, where GDAL identifies it as DXF, after its
 * text has been checked against the entity limits.
 */
#include "checked_open.h"

#include <gdal_priv.h>

#include <algorithm>
#include <string_view>

#include "driver_allow_list.h"
#include "dxf_precheck.h"
#include "gdal_session.h"
#include "input_check.h"

namespace prepdxf {

GDALDataset* OpenCheckedDrawing(const std::string& path, std::uint64_t maxEntities,
                                std::string& problem) {
  // Text left from an earlier call would otherwise read as a refusal.
  problem.clear();
  if (!CheckInputPath(path, problem)) return nullptr;
  GDALDriverH driver =
      GDALIdentifyDriverEx(path.c_str(), GDAL_OF_VECTOR, AllowedDrivers(), nullptr);
  if (driver != nullptr && std::string_view(GDALGetDriverShortName(driver)) == "DXF") {
    DxfLimits limits;
    limits.maxEntities = maxEntities;
    // A twentieth of the total, but at least 1: 1000 gives 50, while 10 would round down to 0.
    limits.maxPerInsert = std::max<std::uint64_t>(maxEntities / 20, 1);
    problem = CheckDxfText(path, limits);
    if (!problem.empty()) return nullptr;
  }
  return OpenDrawing(path);
}

}  // namespace prepdxf
