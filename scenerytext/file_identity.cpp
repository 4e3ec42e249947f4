// The identity of a file: device and inode number on POSIX systems, volume
// serial number and file index on Windows.
#include "file_identity.h"

#include <cstdint>

#include "short_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace scenery {

namespace {

struct Identity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
};

// The name as a NUL-terminated string; names are short texts.
struct CName {
  explicit CName(std::string_view name) {
    std::size_t length = name.size() < sizeof text - 1 ? name.size() : sizeof text - 1;
    name.copy(text, length);
    text[length] = '\0';
  }
  char text[ShortText::kCapacity + 1];
};

#ifdef _WIN32

bool IdentityOf(std::string_view name, Identity& identity) {
  CName cName(name);
  // Opening for no access at all reads the file's information without
  // touching it; the backup flag lets a folder be opened too.
  HANDLE handle = CreateFileA(cName.text, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known) return false;
  identity.device = info.dwVolumeSerialNumber;
  identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

#else

bool IdentityOf(std::string_view name, Identity& identity) {
  CName cName(name);
  struct stat info {};
  if (::stat(cName.text, &info) != 0) return false;
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.file = static_cast<std::uint64_t>(info.st_ino);
  return true;
}

#endif

}  // namespace

bool IsSameFile(std::string_view firstName, std::string_view secondName) {
  Identity first;
  Identity second;
  return IdentityOf(firstName, first) && IdentityOf(secondName, second) &&
         first.device == second.device && first.file == second.file;
}

}  // namespace scenery
