// What the programs ask of the machine: files, the console, tones, the clock,
// the memory figure and how a closed pipe or a file size limit is met. Each system has its own
// implementation of these (posix/ and windows/, chosen at configure time);
// nothing else in the programs calls the system directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

enum class WriteMode { Truncate, Append };
// Creates the file or empties it (Truncate), or opens it to write at its end
// (Append, creating it when missing). Bytes go out unchanged: no line end
// is translated on any system.
FileHandle OpenForWriting(std::string_view path, WriteMode mode);
// Writes all `size` bytes; false when the system takes no more.
bool WriteAll(FileHandle file, const char* data, std::size_t size);
// Writes all `size` bytes at `offset`; false when the system takes no more.
bool WriteAt(FileHandle file, const char* data, std::size_t size, std::uint64_t offset);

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

enum class ConsoleStream { Output, Error };
// True when the stream is a terminal that shows ANSI colour and clearing
// sequences; a file, a pipe or a console without them gets plain text.
bool ShowsAnsiSequences(ConsoleStream stream);

}  // namespace platform
}  // namespace scenery
