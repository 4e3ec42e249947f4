// The run of runvane after the command-line check: title, configuration,
// drawing, the enabled output passes, completion signal and elapsed time.
#pragma once

#include <cstdint>
#include <string_view>

namespace runvane {

// `startStamp` was taken before the command line was looked at.
void RunTranslator(std::string_view cfgFileName, std::int32_t startStamp);

}  // namespace runvane
