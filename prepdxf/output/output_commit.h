// The end of a conversion: OUT, then the CFGs that were written, put in
// place once the run's last report is out.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "atomic_output.h"

namespace prepdxf {

// A CFG written beside its place: its target, its path and the option that
// asked for it.
struct WrittenCfg {
  scenery::AtomicOutput& target;
  const std::string& path;
  std::string_view option;
};

// All are looked at first, so that a file or link that took any one's place
// during the run leaves them all as they were; OUT goes first, as the CFGs
// name it. A failure once OUT is in place says so. Returns the exit code.
int CommitOutputs(scenery::AtomicOutput& out, const std::string& outPath,
                  std::span<const WrittenCfg> cfgs);

}  // namespace prepdxf
