// The CFG that --write-cfg asks for, around a conversion: checked before
// OUT is written, written once OUT is complete.
#pragma once

#include "geo_setup.h"
#include "options.h"

namespace prepdxf {

// kExitOk when the CFG can be written (or none is asked for); otherwise the
// exit code, after reporting why.
int CheckCfgTarget(const Options& options);

int WriteCfgTarget(const Options& options, const GeoSetup& setup);

}  // namespace prepdxf
