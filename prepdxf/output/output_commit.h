// The end of a conversion: OUT, then the CFG when one was written, put in
// place once the run's last report is out.
#pragma once

#include <string>

#include "atomic_output.h"

namespace prepdxf {

// Both are looked at first, so that a file or link that took either's place
// during the run leaves both as they were; OUT goes first, as the CFG names
// it. A failure once OUT is in place says so. Returns the exit code.
int CommitOutputs(scenery::AtomicOutput& out, const std::string& outPath,
                  scenery::AtomicOutput* cfg, const std::string& cfgPath);

}  // namespace prepdxf
