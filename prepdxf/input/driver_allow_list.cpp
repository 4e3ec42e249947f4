#include "input/driver_allow_list.h"

#include <cpl_conv.h>
#include <cpl_http.h>
#include <ogr_srs_api.h>

namespace prepdxf {

namespace {

// OSM is read for the airport maps. VRT and the other formats that open
// further files or URLs named inside them are left out.
constexpr const char* kAllowed[] = {"DXF",        "GeoJSON", "GPKG", "ESRI Shapefile", "KML",
                                    "FlatGeobuf", "GML",     "OSM",  nullptr};

CPLHTTPResult* RefuseRequest(const char*, CSLConstList, GDALProgressFunc, void*,
                             CPLHTTPFetchWriteFunc, void*, void*) {
  auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
  result->nStatus = 1;
  result->pszErrBuf = CPLStrdup("prepdxf reads local files only: network access is off");
  return result;
}

}  // namespace

const char* const* AllowedDrivers() {
  return kAllowed;
}

void ShutGdalNetwork() {
  CPLHTTPSetFetchCallback(RefuseRequest, nullptr);
  // No file name has this extension, so /vsicurl/ and its kin open nothing.
  CPLSetConfigOption("CPL_VSIL_CURL_ALLOWED_EXTENSIONS", ".no-network-access");
  CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
  OSRSetPROJEnableNetwork(FALSE);
}

}  // namespace prepdxf
