// What prepdxf alone asks of a POSIX machine around a run: standard streams
// that stay taken, crashes inside GDAL met with a message and the temporary
// files removed, and the watchdog's view of how far GDAL has read and its
// way of ending the run at once. The rest of the machine is the library's
// platform layer (platform.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform.h"

namespace prepdxf {

// A standard stream that is closed gets a read-only /dev/null in its place,
// so that no file of the run takes its number and console writes still fail.
void KeepStandardStreamsTaken();

// A crash (inside GDAL: some of its code does not survive running out of
// memory) removes the temporary files, writes `message` to stderr and ends
// the run with `code`. Not in sanitizer builds, whose own reports come first.
void EndCrashesWith(int code, const std::string& message);

// The furthest read position among this program's open descriptors of
// `file`; 0 when there is none or the system does not tell.
std::uint64_t FurthestReadOf(const scenery::platform::FileIdentity& file);

// Ends the run at once with `code`, without running exit handlers; for the
// watchdog thread, which cannot wait for the main thread.
[[noreturn]] void EndRunNow(int code);
// Writes `text` straight to stderr (no buffering, no lock held for long).
void WriteErrorNow(const std::string& text);

}  // namespace prepdxf
