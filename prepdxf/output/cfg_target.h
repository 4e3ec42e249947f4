// The CFG that --write-cfg asks for, around a conversion: checked with OUT
// before anything is written, written beside its place once OUT is complete,
// and put in place with OUT (CommitOutputs).
#pragma once

#include <string>
#include <vector>

#include "atomic_output.h"
#include "output/cfg_writer.h"

namespace prepdxf {

// kExitOk when the CFG `cfgPath` can be written (or none is asked for, an
// empty path): it is none of `inputFiles` (IN among them), not `outPath` nor
// the file `out` replaces, and it is absent or, with `force`, a regular file;
// `cfg` then holds its place. Otherwise the exit code, after reporting why.
int CheckCfgTarget(const std::string& cfgPath, bool force, const std::string& outPath,
                   const std::vector<std::string>& inputFiles, const scenery::AtomicOutput& out,
                   scenery::AtomicOutput& cfg);

// Writes the CFG `cfgPath` of `content` under its temporary name and reports
// it; kExitOk, else the exit code after reporting why.
int WriteCfgTarget(const std::string& cfgPath, const CfgContent& content,
                   scenery::AtomicOutput& cfg);

}  // namespace prepdxf
