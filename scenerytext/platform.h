// What the programs ask of the machine: files, the console, tones, the clock,
// the memory figure, the processors threads run on, and how a closed pipe or
// a file size limit is met; the kinds of files, links, and the folder an
// output is replaced in, with the temporary files that go with an abnormal
// end. Each system has its own
// implementation of these (posix/ and windows/, chosen at configure time);
// nothing else in the programs calls the system directly, apart from
// prepdxf's own part around GDAL (crashes, the standard streams, the
// watchdog's view of how far GDAL has read), which is in prepdxf/posix/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "civil_time.h"

namespace scenery {

// Without a speaker the tone is silent, but its duration is kept. The two
// speaker functions are alone in their file (speaker.cpp), so that a test
// build can hear them.
void SoundTone(int frequencyHz, int milliseconds);
void SilenceSpeaker();
CivilTime CurrentCivilTime();
// Memory still available to the program, in kilobytes.
std::uint64_t AvailableMemoryKb();
// A write into a pipe whose reader is gone, or past the system's limit on the
// size of a file, fails like any other write instead of ending the program
// by a signal.
void IgnoreWriteSignals();

namespace platform {

// How many processors the program may run on, at least 1.
unsigned ProcessorsToRunOn();
// The processor the calling thread runs on; -1 when the system cannot tell.
int CurrentProcessor();
// Moves the calling thread to a processor other than `processor`, where it
// may run on another, and leaves it to the system where it runs from there:
// a thread started to work beside the one on `processor` starts beside it,
// not behind it.
void MoveOffProcessor(int processor);

// A file opened by this layer: a descriptor or a handle, kNoFile when none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Names are handed to the system whole. The system would end a name at a
// NUL, so a name holding one leads to no file: every call below refuses it.
inline bool HoldsNul(std::string_view path) {
  return path.find('\0') != std::string_view::npos;
}

// Opens an existing file for reading without waiting for anything (a pipe's
// writer, a device). kNoFile when it cannot be opened.
FileHandle OpenForReading(std::string_view path);
// True for a plain file on disk, which can be read to its end and again; not
// for a folder, a device or a pipe.
bool IsRegularFile(FileHandle file);
// Reads at the current position: the number of bytes read, 0 at the end of
// the file, -1 when reading fails.
std::int64_t Read(FileHandle file, char* buffer, std::size_t size);
// Reads at `offset` and leaves the current position where it was.
std::int64_t ReadAt(FileHandle file, char* buffer, std::size_t size, std::uint64_t offset);
// The size of the open file in bytes; -1 when the system cannot tell.
std::int64_t SizeOf(FileHandle file);

enum class WriteMode { Truncate, Append };
// Creates the file or empties it (Truncate), or opens it to write at its end
// (Append, creating it when missing). Bytes go out unchanged: no line end
// is translated on any system.
FileHandle OpenForWriting(std::string_view path, WriteMode mode);
// Writes all `size` bytes; false when the system takes no more. `written`,
// when given, receives how many it wrote.
bool WriteAll(FileHandle file, const char* data, std::size_t size, std::size_t* written = nullptr);
// Writes all `size` bytes at `offset`; false when the system takes no more.
bool WriteAt(FileHandle file, const char* data, std::size_t size, std::uint64_t offset);

// A second handle of a file open for writing, for another thread to write
// at offsets with WriteAt while the first goes on writing at its own
// position; kNoFile when the system gives none.
FileHandle OpenAgainForWriting(FileHandle file);
// Makes the file `size` bytes long, dropping what lies after; false on
// failure. Where the next WriteAll writes stays where it was.
bool CutFile(FileHandle file, std::uint64_t size);
// The next WriteAll writes from `offset` on; false on failure.
bool SetWritePosition(FileHandle file, std::uint64_t offset);

// A file for the program's own use, open for reading and writing, in the
// folder of the file named `besideFile`: no name leads to it once it is
// made, or the system removes it when the program ends, however it ends.
// kNoFile when it cannot be made there.
FileHandle CreateScratchFile(std::string_view besideFile);
// The same in the system's folder for temporary files.
FileHandle CreateTemporaryScratchFile();
// False when closing reports a failure (for a written file: data lost).
bool Close(FileHandle file);

// The system's own words for why the last call above failed, without a
// closing full stop; empty when it gave none.
std::string LastFailureReason();

// What the system knows a file by, whatever name leads to it.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// False when the name leads to no file.
bool IdentityOf(std::string_view path, FileIdentity& identity);
inline std::optional<FileIdentity> IdentityOf(std::string_view path) {
  FileIdentity identity;
  if (!IdentityOf(path, identity)) return std::nullopt;
  return identity;
}

enum class ConsoleStream { Output, Error };
// True when the stream is a terminal that shows ANSI colour and clearing
// sequences; a file, a pipe or a console without them gets plain text.
bool ShowsAnsiSequences(ConsoleStream stream);

// ---- Files as the system lists them, and the folder an output is replaced in

enum class FileKind { Absent, Regular, Folder, Pipe, Device, Socket, Link, Other };

// The kind of `path`, following symbolic links or not. Absent also when the
// path cannot be looked at.
FileKind KindOf(std::string_view path, bool followLinks);
// The kind as messages name it: "a folder", "a pipe", "a device", "a socket",
// "a symbolic link", else "no regular file".
std::string_view KindWords(FileKind kind);
// True when the system says there is nothing at `path` (links followed): no
// such file, or a part of the path that is no folder. False when the path
// merely cannot be looked at.
bool IsMissing(std::string_view path);
// Makes the folder `path`, whose own folder must exist; false when it
// cannot (it exists already, say).
bool MakeFolder(std::string_view path);
// Where the symbolic link `path` leads (on Windows the end of its chain);
// empty when `path` is none.
std::string LinkText(std::string_view path);
// The names in the folder `path`, without "." and ".."; empty when it cannot
// be read.
std::vector<std::string> FolderEntries(std::string_view path);
// Whether `c` ends the folder part of a path: '/', and on Windows '\\' and
// the ':' of a drive.
bool IsFolderSeparator(char c);

// The first `size` bytes of the regular file `path` (all of a shorter one),
// read without waiting for anything; nullopt when it is no regular file or
// cannot be read. ReadStart reads them from a file opened for reading.
std::optional<std::string> ReadStartOf(std::string_view path, std::size_t size);
std::optional<std::string> ReadStart(FileHandle file, std::size_t size);

// The longest name of one file within a folder.
inline constexpr std::size_t kLongestFileName = 255;

// A folder held from the check of a file in it to that file's replacement:
// the temporary file is made, renamed and removed in the folder that was
// checked (on POSIX systems whatever becomes of the folder's name meanwhile;
// on Windows the folder cannot be renamed while it is held). Names given to
// it are names of entries of the folder, never followed when they are
// symbolic links.
class HeldFolder {
 public:
  HeldFolder() = default;
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  // Holds the folder `path` leads to ("" for the current folder); false when
  // there is none.
  bool Open(std::string_view path);
  bool IsOpen() const { return handle_ != kNoFile; }
  std::optional<FileIdentity> Identity() const;

  FileKind KindOf(std::string_view name) const;
  std::optional<FileIdentity> IdentityOf(std::string_view name) const;
  // The permission bits of `name`; nullopt where the system keeps none.
  std::optional<unsigned> PermissionsOf(std::string_view name) const;
  bool SetPermissions(std::string_view name, unsigned permissions) const;
  // The first `size` bytes of the regular file `name` (all of a shorter
  // one); nullopt when it cannot be read.
  std::optional<std::string> ReadStart(std::string_view name, std::size_t size) const;

  // Creates `name`, which must not exist, open for writing, and notes it for
  // removal at an abnormal end (an ending signal, exit(), a crash handler's
  // call of RemoveTemporaryFilesInSignalHandler) with no gap between the
  // two. kNoFile when it cannot be made; `taken` then says whether the name
  // was in use.
  FileHandle CreateTemporary(std::string_view name, bool& taken) const;
  // Removes the temporary file `name` and forgets it.
  void RemoveTemporary(std::string_view name) const;

  // A file in the folder that has no name until PlaceUnnamed gives it one,
  // open for reading and writing: making it changes nothing of the folder's
  // names, and the system removes it by itself when the run ends first.
  // `kept` is a second handle of it, for PlaceUnnamed or Close. kNoFile
  // where the system makes no such files (CreateTemporary serves there).
  FileHandle CreateUnnamed(FileHandle& kept) const;

  enum class Placed { Done, NameTaken, Failed };
  // Gives the unnamed file of `kept` the name `to`, only while nothing has
  // that name.
  Placed PlaceUnnamed(FileHandle kept, std::string_view to) const;
  // Gives the closed temporary file `from` the name `to` in one step, and
  // forgets it; replacing the file there when `replace`, else only while
  // nothing has that name.
  Placed PlaceTemporary(std::string_view from, std::string_view to, bool replace) const;

 private:
  void Close();

  FileHandle handle_ = kNoFile;
  std::string path_;  // the folder as given, for the systems that name files by path
};

// ---- Temporary files at an abnormal end

// For a thread of the program's own: the ending signals (Ctrl-C, SIGTERM,
// SIGHUP) are handled by the main thread, which holds them back while it
// makes a temporary file and notes it, so that no handler runs between the
// two.
void LeaveEndingSignalsToTheMainThread();
// Holds the ending signals back from the calling thread (the main thread)
// until as many releases as holds: one that comes meanwhile ends the run
// at the last release, as it would have where it came. While a file is
// written by two threads at once, no ending sees it half written.
void HoldEndingSignals();
void ReleaseEndingSignals();
// Removes every noted temporary file now, from any thread but a signal
// handler's.
void RemoveTemporaryFiles();
// The same from a signal handler: takes no lock and allocates nothing.
void RemoveTemporaryFilesInSignalHandler();

}  // namespace platform
}  // namespace scenery
