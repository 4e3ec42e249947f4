// The failures that no message of the translator names: a file that cannot
// be read or written, and a coordinate that cannot be written. Each ends the
// run as a run-time error that names the file.
#pragma once

#include <functional>

namespace runvane {

// Calls `run` and turns those failures into their run-time error reports.
void RunWithRunTimeErrors(const std::function<void()>& run);

}  // namespace runvane
