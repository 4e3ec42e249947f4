// The CFG that --write-cfg asks for, around a conversion: checked with OUT
// before anything is written, written beside its place once OUT is complete,
// and put in place with OUT (CommitOutputs).
#pragma once

#include <string>
#include <vector>

#include "atomic_output.h"
#include "geo_setup.h"
#include "options.h"

namespace prepdxf {

// kExitOk when the CFG can be written (or none is asked for): it is not IN,
// none of `inputFiles`, not OUT nor the file `out` replaces, and it is absent
// or, with --force, a regular file; `cfg` then holds its place. Otherwise the
// exit code, after reporting why.
int CheckCfgTarget(const Options& options, const std::vector<std::string>& inputFiles,
                   const scenery::AtomicOutput& out, scenery::AtomicOutput& cfg);

// Writes the CFG under its temporary name and reports it; `written` tells
// whether there was one to write.
int WriteCfgTarget(const Options& options, const GeoSetup& setup, scenery::AtomicOutput& cfg,
                   bool& written);

}  // namespace prepdxf
