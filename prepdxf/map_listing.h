// --list-layers with --map airport: the map table, and with a drawing the
// features each row takes from it.
#pragma once

#include "options.h"

namespace prepdxf {

// GDAL must be started (StartGdal). Returns the exit code.
int RunMapListing(const Options& options);

}  // namespace prepdxf
