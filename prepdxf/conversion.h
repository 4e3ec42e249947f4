// The two jobs of prepdxf: converting IN to OUT, and listing IN's layers.
#pragma once

#include "options.h"

namespace prepdxf {

// GDAL must be started (StartGdal). Returns the exit code.
int RunConversion(const Options& options);
int RunLayerListing(const Options& options);
// The map table, with the features each row takes from IN when one is named.
int RunMapListing(const Options& options);

}  // namespace prepdxf
