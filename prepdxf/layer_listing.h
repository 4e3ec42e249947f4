// --list-layers: what IN holds, listed instead of converted.
#pragma once

#include "options.h"

namespace prepdxf {

// GDAL must be started (StartGdal). Returns the exit code.
int RunLayerListing(const Options& options);
// The map table, with the features each row takes from IN when one is named.
int RunMapListing(const Options& options);

}  // namespace prepdxf
