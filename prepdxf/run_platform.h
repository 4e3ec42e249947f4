// What prepdxf asks of the machine around a run: the standard streams, the
// signals and crashes that end it, the temporary files removed when it ends
// abnormally, and how far GDAL has read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "file_platform.h"

namespace prepdxf {

// A standard stream that is closed gets a read-only /dev/null in its place,
// so that no file of the run takes its number and console writes still fail.
void KeepStandardStreamsTaken();

// A reader that has gone away (SIGPIPE) or a file size limit (SIGXFSZ) makes
// writes fail instead of ending the run by a signal.
void IgnoreWriteSignals();

// Called by a thread of prepdxf's own (the watchdog): SIGINT, SIGTERM and
// SIGHUP are not handled there, but by the main thread, which holds them back
// while it makes a temporary file and notes it, so that no handler runs
// between the two.
void LeaveEndingSignalsToTheMainThread();

// The file `name` in `folder` (one of HeldFolder's) is removed when the run
// ends by SIGINT, SIGTERM or SIGHUP, through exit() (a run-time error) or by
// a crash, until it is forgotten. False when it cannot be noted (a name too
// long, too many at once).
bool RemoveAtAbnormalEnd(scenery::platform::FileHandle folder, std::string_view name);
void ForgetAtAbnormalEnd(scenery::platform::FileHandle folder, std::string_view name);

// Creates the file `name` in `folder`, which must not exist, open for
// writing, and notes it to RemoveAtAbnormalEnd with no signal in between;
// kNoFile when it cannot be made, `taken` then saying whether the name was in
// use. HeldFolder::CreateTemporary's work.
scenery::platform::FileHandle CreateNotedFile(scenery::platform::FileHandle folder,
                                              const std::string& name, bool& taken);

// A crash (inside GDAL: some of its code does not survive running out of
// memory) removes those files too, writes `message` to stderr and ends the
// run with `code`. Not in sanitizer builds, whose own reports come first.
void EndCrashesWith(int code, const std::string& message);

// Removes the files noted to RemoveAtAbnormalEnd now, from any thread.
void RemovePendingFiles();

// The furthest read position among this program's open descriptors of
// `file`; 0 when there is none or the system does not tell.
std::uint64_t FurthestReadOf(const FileIdentity& file);

// Ends the run at once with `code`, without running exit handlers; for the
// watchdog thread, which cannot wait for the main thread.
[[noreturn]] void EndRunNow(int code);
// Writes `text` straight to stderr (no buffering, no lock held for long).
void WriteErrorNow(const std::string& text);

}  // namespace prepdxf
