// --list-layers: the source layers of IN with their entities counted by
// kind, listed instead of converted.
#pragma once

#include "options.h"

namespace prepdxf {

// GDAL must be started (StartGdal). With --map airport it is the map
// listing (map_listing.h). Returns the exit code.
int RunLayerListing(const Options& options);

}  // namespace prepdxf
