// The GDAL drivers IN is opened with (local vector file formats, none that
// names other files or URLs inside it), and GDAL's network access shut.
#pragma once

namespace prepdxf {

// Short names, null-terminated, for GDALOpenEx and GDALIdentifyDriverEx.
const char* const* AllowedDrivers();

// Every HTTP request GDAL would make fails at once, and the network file
// systems and PROJ's grid downloads are off.
void ShutGdalNetwork();

}  // namespace prepdxf
