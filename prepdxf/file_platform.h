// What prepdxf asks of the machine about files, beyond reading and writing
// them: the kind of a path, file identity, symbolic links, exclusive names,
// removal and rename, the standard streams and the signals that end a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform.h"

namespace prepdxf {

enum class FileKind { Absent, Regular, Folder, Pipe, Device, Socket, Link, Other };

// The kind of `path`, following symbolic links or not. Absent also when the
// path cannot be looked at.
FileKind KindOf(const std::string& path, bool followLinks);

// What the system knows an existing file by (links followed), as the
// translators' platform layer tells it.
using FileIdentity = scenery::platform::FileIdentity;
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The text of a symbolic link; empty when `path` is none.
std::string LinkText(const std::string& path);

// Permission bits of an existing file (links followed), to give its
// replacement; nullopt when it cannot be looked at.
std::optional<unsigned> PermissionsOf(const std::string& path);
bool SetPermissions(const std::string& path, unsigned permissions);

// Six letters and digits that differ from run to run and call to call.
std::string RandomTag();

// Creates an empty file that did not exist (false when it did or cannot be
// made) and names it to RemoveAtAbnormalEnd, with no gap between the two.
bool CreateTemporary(const std::string& path);
bool RemoveFile(const std::string& path);
// Replaces `to` by `from` in one step; both in one folder.
bool RenameOver(const std::string& from, const std::string& to);

// A standard stream that is closed gets a read-only /dev/null in its place,
// so that no file of the run takes its number and console writes still fail.
void KeepStandardStreamsTaken();

// A reader that has gone away (SIGPIPE) or a file size limit (SIGXFSZ) makes
// writes fail instead of ending the run by a signal.
void IgnoreWriteSignals();

// The file at `path` (if any) is removed when the run ends by SIGINT, SIGTERM
// or SIGHUP, or through exit() (a run-time error). `path` is copied; empty
// clears it.
void RemoveAtAbnormalEnd(const std::string& path);

// A crash (inside GDAL: some of its code does not survive running out of
// memory) removes that file too, writes `message` to stderr and ends the run
// with `code`. Not in sanitizer builds, whose own reports come first.
void EndCrashesWith(int code, const std::string& message);

// Removes the file named to RemoveAtAbnormalEnd now, from any thread.
void RemovePendingFile();

// The furthest read position among this program's open descriptors of
// `file`; 0 when there is none or the system does not tell.
std::uint64_t FurthestReadOf(const FileIdentity& file);

// Ends the run at once with `code`, without running exit handlers; for the
// watchdog thread, which cannot wait for the main thread.
[[noreturn]] void EndRunNow(int code);
// Writes `text` straight to stderr (no buffering, no lock held for long).
void WriteErrorNow(const std::string& text);

}  // namespace prepdxf
