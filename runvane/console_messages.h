// runvane's own console texts: the title, the usage text, the memory line and
// the fatal-error line that ends a run.
#pragma once

#include "short_text.h"

namespace runvane {

inline constexpr std::string_view kVersionText = "1.5b/Pmode";

void ShowTitle();
[[noreturn]] void ShowUsage();
// The usage text with the line of the batch switch, then the end of the run.
[[noreturn]] void ShowHelp();
// The program title alone, then the end of the run with exit code 0.
[[noreturn]] void ShowVersion();
void ReportHeap();
// Clears the screen, beeps, writes "Fatal Error - " and the message to
// stderr, and ends the run with exit code 1.
[[noreturn]] void FatalError(const scenery::ShortText& message);

}  // namespace runvane
