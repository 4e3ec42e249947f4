// The machine on Windows: file handles, the console's virtual-terminal mode
// and the system's memory status. The speaker is in speaker.cpp, file kinds
// and the held folder in held_folder.cpp, the temporary files in
// temporary_files.cpp.
#include "platform.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <bit>
#include <cstdio>
#include <ctime>
#include <string>

#include "windows_internals.h"

namespace scenery {

namespace {

// Console lines end in LF on every system and output files carry their own
// CR LF: the C streams must not add a CR of their own. Redirected to a file
// or a pipe, stdout is fully buffered as on POSIX systems, so that its
// failures surface at the same points.
struct ConsoleStreamSetup {
  ConsoleStreamSetup() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_CHAR) {
      std::setvbuf(stdout, nullptr, _IOFBF, 4096);
    }
  }
};
const ConsoleStreamSetup consoleStreamSetup;

}  // namespace

// Windows has no signal for a closed pipe or a full quota: the write itself fails.
void IgnoreWriteSignals() {}

CivilTime CurrentCivilTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::uint64_t AvailableMemoryKb() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (GlobalMemoryStatusEx(&status) == 0) return 0;
  return status.ullAvailPhys / 1024;
}

namespace platform {

namespace {

HANDLE Handle(FileHandle file) {
  return reinterpret_cast<HANDLE>(file);
}

FileHandle FromHandle(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(handle);
}

// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t kLargestPiece = 1u << 30;

DWORD PieceSize(std::size_t size) {
  return static_cast<DWORD>(size < kLargestPiece ? size : kLargestPiece);
}

}  // namespace

FileHandle OpenForReading(std::string_view path) {
  if (HoldsNul(path)) return kNoFile;
  // Others may go on reading and writing the file meanwhile, as on POSIX.
  HANDLE handle = CreateFileA(std::string(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return FromHandle(handle);
}

bool IsRegularFile(FileHandle file) {
  // A folder cannot be opened without the backup flag; a device such as NUL
  // or CON is a character file, a pipe a pipe.
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(Handle(file)) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(Handle(file), &info) != 0 &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::int64_t Read(FileHandle file, char* buffer, std::size_t size) {
  DWORD got = 0;
  if (ReadFile(Handle(file), buffer, PieceSize(size), &got, nullptr) == 0) {
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return got;
}

std::int64_t ReadAt(FileHandle file, char* buffer, std::size_t size, std::uint64_t offset) {
  // A read at an offset moves the position of a handle opened for plain
  // reading: it is put back afterwards.
  LARGE_INTEGER none{};
  LARGE_INTEGER position{};
  if (SetFilePointerEx(Handle(file), none, &position, FILE_CURRENT) == 0) return -1;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  bool read = ReadFile(Handle(file), buffer, PieceSize(size), &got, &at) != 0;
  bool atEnd = !read && GetLastError() == ERROR_HANDLE_EOF;
  if (SetFilePointerEx(Handle(file), position, nullptr, FILE_BEGIN) == 0) return -1;
  if (!read) return atEnd ? 0 : -1;
  return got;
}

unsigned ProcessorsToRunOn() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

int CurrentProcessor() {
  return static_cast<int>(GetCurrentProcessorNumber());
}

// The system gives each new thread a processor of its own to prefer.
void MoveOffProcessor(int) {}

std::int64_t SizeOf(FileHandle file) {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(Handle(file), &size) == 0) return -1;
  return size.QuadPart;
}

FileHandle OpenForWriting(std::string_view path, WriteMode mode) {
  if (HoldsNul(path)) return kNoFile;
  bool append = mode == WriteMode::Append;
  // FILE_APPEND_DATA without FILE_WRITE_DATA makes every write go to the end.
  DWORD access = append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE;
  HANDLE handle = CreateFileA(std::string(path).c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return FromHandle(handle);
}

bool WriteAll(FileHandle file, const char* data, std::size_t size, std::size_t* written) {
  std::size_t done = 0;
  while (done < size) {
    DWORD wrote = 0;
    if (WriteFile(Handle(file), data + done, PieceSize(size - done), &wrote, nullptr) == 0 ||
        wrote == 0) {
      break;
    }
    done += wrote;
  }
  if (written != nullptr) *written = done;
  return done == size;
}

FileHandle OpenAgainForWriting(FileHandle file) {
  // A handle of its own, with its own position: a write at an offset moves
  // the position of the handle it goes through.
  HANDLE again = ReOpenFile(Handle(file), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
  return again == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(again);
}

bool SetWritePosition(FileHandle file, std::uint64_t offset) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(Handle(file), at, nullptr, FILE_BEGIN) != 0;
}

bool CutFile(FileHandle file, std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return SetFileInformationByHandle(Handle(file), FileEndOfFileInfo, &end, sizeof end) != 0;
}

bool WriteAt(FileHandle file, const char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    if (WriteFile(Handle(file), data, PieceSize(size), &written, &at) == 0 || written == 0) {
      return false;
    }
    data += written;
    size -= written;
    offset += written;
  }
  return true;
}

namespace {

// The system deletes the file when its last handle closes, which happens
// however the program ends.
FileHandle ScratchFileIn(const std::string& folder) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "~spool-%lx-%x.tmp", GetCurrentProcessId(), counter++);
    std::string name = folder;
    if (!name.empty() && name.back() != '\\' && name.back() != '/' && name.back() != ':') {
      name += '\\';
    }
    name += suffix;
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return FromHandle(handle);
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return kNoFile;
}

}  // namespace

FileHandle CreateScratchFile(std::string_view besideFile) {
  std::size_t separator = besideFile.find_last_of("/\\:");
  if (separator == std::string_view::npos) return ScratchFileIn(".");
  // "C:", "C:\" and "\" name folders of their own.
  bool keepSeparator =
      besideFile[separator] == ':' || separator == 0 || besideFile[separator - 1] == ':';
  std::size_t keep = keepSeparator ? separator + 1 : separator;
  return ScratchFileIn(std::string(besideFile.substr(0, keep)));
}

FileHandle CreateTemporaryScratchFile() {
  char folder[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length > MAX_PATH) return kNoFile;
  return ScratchFileIn(std::string(folder, length));
}

bool Close(FileHandle file) {
  return CloseHandle(Handle(file)) != 0;
}

std::string LastFailureReason() {
  const DWORD code = GetLastError();
  if (code == 0) return {};
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, text, sizeof text, nullptr);
  // The system's sentence ends in a full stop and a line end.
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                        text[length - 1] == ' ' || text[length - 1] == '.')) {
    --length;
  }
  return std::string(text, length);
}

bool IdentityOf(std::string_view path, FileIdentity& identity) {
  if (HoldsNul(path)) return false;
  HANDLE handle = windows::OpenToLook(std::string(path), true);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool known = windows::IdentityOfOpen(handle, identity);
  CloseHandle(handle);
  return known;
}

bool ShowsAnsiSequences(ConsoleStream stream) {
  // Only a console has a mode; it shows ANSI sequences once virtual-terminal
  // processing is on, which older consoles refuse.
  HANDLE handle =
      GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetConsoleMode(handle, &mode) == 0) {
    return false;
  }
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace platform
}  // namespace scenery
