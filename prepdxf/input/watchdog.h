// The watchdog of a run: GDAL loops for ever on some malformed files, in
// opening or in reading, and the last defence is to end the run when it has
// made no progress for a set time.
#pragma once

#include <string>

namespace prepdxf {

// Called wherever the run moves on (a feature read, a chunk checked); cheap.
void NoteProgress();

// Starts the watch: when no progress is noted for `seconds`, the run ends
// with exit code 2 and an error naming `inPath`. 0 seconds: no watch.
void StartWatchdog(int seconds, const std::string& inPath);
// Ends the watch (the run is done with GDAL).
void StopWatchdog();

}  // namespace prepdxf
