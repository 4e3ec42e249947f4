// The main job of prepdxf: converting IN to OUT.
#pragma once

#include "options.h"

namespace prepdxf {

// GDAL must be started (StartGdal). Returns the exit code.
int RunConversion(const Options& options);

}  // namespace prepdxf
