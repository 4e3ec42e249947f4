// Points GDAL's map-data reader at our own configuration for the run.
#pragma once

namespace prepdxf {

void InstallOsmConfiguration();
void RemoveOsmConfiguration();

}  // namespace prepdxf
