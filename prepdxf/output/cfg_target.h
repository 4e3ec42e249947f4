// The CFGs that --write-cfg and --write-airport-cfg ask for, around a
// conversion: checked with OUT before anything is written, written beside
// their place once OUT is complete, and put in place with OUT
// (CommitOutputs).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "atomic_output.h"
#include "output/cfg_writer.h"

namespace prepdxf {

// The CFG of runvane (--write-cfg) or of tarnook (--write-airport-cfg).
enum class CfgFor { Runvane, Tarnook };

// The option that asks for it.
std::string_view CfgOption(CfgFor translator);

// kExitOk when the CFG `cfgPath` can be written (or none is asked for, an
// empty path): the translator can read the drawing's name as the CFG gives
// it (`drawingName`) and its outputs' from it,
// it is none of `inputFiles` (IN among them), not `outPath` nor the file
// `out` replaces, and it is absent or, with `force`, a regular file; `cfg`
// then holds its place. Otherwise the exit code, after reporting why.
int CheckCfgTarget(CfgFor translator, const std::string& cfgPath, bool force,
                   const std::string& outPath, const std::string& drawingName,
                   const std::vector<std::string>& inputFiles, const scenery::AtomicOutput& out,
                   scenery::AtomicOutput& cfg);

// Writes the runvane CFG `cfgPath` of `content` under its temporary name and
// reports it; kExitOk, else the exit code after reporting why.
int WriteCfgTarget(const std::string& cfgPath, const CfgContent& content,
                   scenery::AtomicOutput& cfg);
// Likewise tarnook's CFG for the drawing `drawing`.
int WriteAirportCfgTarget(const std::string& cfgPath, const std::string& drawing,
                          scenery::AtomicOutput& cfg);

}  // namespace prepdxf
