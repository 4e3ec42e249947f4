// File kinds, links, folder listings and the held folder on Windows. A held
// folder is kept open without leave to delete it, so that it cannot be
// renamed or removed while the run makes, renames and removes files in it by
// their paths.
#include <windows.h>

#include <string>

#include "platform.h"
#include "windows_internals.h"

namespace scenery::platform {

namespace {

// Tells what kind of thing a path names, lists folders, reads link targets and works on files
// within one open folder. A look at a path opens it for its attributes, judges the handle in
// KindOfOpen and closes it again, while a HeldFolder keeps its handle from Open until Close. Its
// methods that reach a file join the kept path and a name through Within, so they need a
// successful Open first and otherwise report absence or failure. A temporary file starts in
// CreateTemporary and ends in PlaceTemporary or RemoveTemporary, which also drop the note that
// would delete it at the end of the run.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Handle(FileHandle file) {
  return reinterpret_cast<HANDLE>(file);
}

// `name` within the folder `folder` as HeldFolder keeps it ("" or ending in a
// separator, or a folder's own path).
std::string Within(const std::string& folder, std::string_view name) {
  // "maps" and "a.txt" give "maps\a.txt", but "C:" gives "C:a.txt": a backslash there would turn
  // the drive's current folder into its root. The empty test comes first because back() needs a
  // character.
  if (folder.empty() || IsFolderSeparator(folder.back())) return folder + std::string(name);
  return folder + "\\" + std::string(name);
}

FileKind KindOfOpen(HANDLE handle, bool followLinks) {
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR:
      return FileKind::Device;
    case FILE_TYPE_PIPE:
      return FileKind::Pipe;
    case FILE_TYPE_DISK:
      break;
    default:
      return FileKind::Other;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == 0) return FileKind::Other;
  // Tested before the folder attribute, since a link to a folder carries both and would otherwise
  // count as a folder.
  if (!followLinks && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return FileKind::Link;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::Folder;
  return FileKind::Regular;
}

FileKind KindOfPath(const std::string& path, bool followLinks) {
  HANDLE handle = windows::OpenToLook(path, followLinks);
  // Any failure to open counts as Absent, a refused access too; IsMissing tells a name that is
  // really not there.
  if (handle == INVALID_HANDLE_VALUE) return FileKind::Absent;
  FileKind kind = KindOfOpen(handle, followLinks);
  CloseHandle(handle);
  return kind;
}

}  // namespace

namespace windows {

HANDLE OpenToLook(const std::string& path, bool followLinks) {
  // Without the backup flag a folder cannot be opened at all. Without the reparse flag the system
  // goes on to the link's target, so a link whose target is gone fails to open.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, flags,
                     nullptr);
}

bool IdentityOfOpen(HANDLE handle, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == 0) return false;
  identity.volume = info.dwVolumeSerialNumber;
  // Widened before the shift, as shifting a 32-bit value by 32 is undefined. High 1 and low 2 give
  // 0x100000002. The index tells files apart only together with the volume.
  identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

}  // namespace windows

FileKind KindOf(std::string_view path, bool followLinks) {
  if (HoldsNul(path)) return FileKind::Absent;
  return KindOfPath(std::string(path), followLinks);
}

bool IsMissing(std::string_view path) {
  if (HoldsNul(path)) return false;
  if (GetFileAttributesA(std::string(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  DWORD error = GetLastError();
  // Other errors, such as a refused access, leave it open whether something is there, so they do
  // not count as missing.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool MakeFolder(std::string_view path) {
  if (HoldsNul(path)) return false;
  return CreateDirectoryA(std::string(path).c_str(), nullptr) != 0;
}

std::string LinkText(std::string_view path) {
  if (KindOf(path, false) != FileKind::Link) return {};
  // Opened a second time, now through the link: the result is the full path of the final target,
  // not the text stored in the link. A target that cannot be opened gives an empty string.
  HANDLE handle = windows::OpenToLook(std::string(path), true);
  if (handle == INVALID_HANDLE_VALUE) return {};
  char text[4096];
  DWORD length = GetFinalPathNameByHandleA(handle, text, sizeof text, FILE_NAME_NORMALIZED);
  CloseHandle(handle);
  // When the buffer is too small the call returns the size it needs, so a length of 4096 or more
  // means that text holds no usable path.
  if (length == 0 || length >= sizeof text) return {};
  std::string target(text, length);
  // The final path comes in the form that takes long names: \\?\C:\... or \\?\UNC\server\...
  if (target.starts_with("\\\\?\\UNC\\")) return "\\\\" + target.substr(8);
  // Must come after the UNC test, whose prefix begins with the same four characters:
  // \\?\UNC\server\maps would become UNC\server\maps here instead of \\server\maps.
  if (target.starts_with("\\\\?\\")) return target.substr(4);
  return target;
}

std::vector<std::string> FolderEntries(std::string_view path) {
  std::vector<std::string> names;
  if (HoldsNul(path)) return names;
  WIN32_FIND_DATAA entry{};
  HANDLE search = FindFirstFileA(Within(std::string(path), "*").c_str(), &entry);
  // A folder that cannot be searched gives the same empty list as one without entries.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string_view name = entry.cFileName;
    // The view points into entry, which the next FindNextFileA overwrites, so the name is copied
    // into the list.
    if (name != "." && name != "..") names.emplace_back(name);
  } while (FindNextFileA(search, &entry) != 0);
  FindClose(search);
  return names;
}

bool IsFolderSeparator(char c) {
  return c == '/' || c == '\\' || c == ':';
}

HeldFolder::~HeldFolder() {
  Close();
}

void HeldFolder::Close() {
  if (IsOpen()) CloseHandle(Handle(handle_));
  handle_ = kNoFile;
  path_.clear();
}

bool HeldFolder::Open(std::string_view path) {
  // The earlier folder is let go before the new one is tried, so a failed Open leaves none held.
  Close();
  if (HoldsNul(path)) return false;
  std::string folder(path);
  // The folder itself: "." of the current folder, of a drive's or of one
  // named with its separator.
  std::string own = folder.empty() || IsFolderSeparator(folder.back()) ? folder + "." : folder;
  HANDLE handle = CreateFileA(own.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // The open follows links, so a link to a folder is accepted and its target is what the handle
  // refers to.
  if (KindOfOpen(handle, true) != FileKind::Folder) {
    CloseHandle(handle);
    return false;
  }
  handle_ = reinterpret_cast<FileHandle>(handle);
  // Kept as given, without the "." added for opening, so that Within can join names to it: "C:"
  // must give "C:a.txt".
  path_ = folder;
  return true;
}

std::optional<FileIdentity> HeldFolder::Identity() const {
  FileIdentity identity;
  // Asks the open handle, not the path, so the answer is about the folder that Open found.
  if (!IsOpen() || !windows::IdentityOfOpen(Handle(handle_), identity)) return std::nullopt;
  return identity;
}

FileKind HeldFolder::KindOf(std::string_view name) const {
  if (!IsOpen() || HoldsNul(name)) return FileKind::Absent;
  return KindOfPath(Within(path_, name), false);
}

std::optional<FileIdentity> HeldFolder::IdentityOf(std::string_view name) const {
  if (!IsOpen() || HoldsNul(name)) return std::nullopt;
  // Links are not followed: a link within the folder gives its own identity, not its target's.
  HANDLE handle = windows::OpenToLook(Within(path_, name), false);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  FileIdentity identity;
  bool known = windows::IdentityOfOpen(handle, identity);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return identity;
}

// Windows files carry no permission bits: a replacement keeps what the
// folder gives it.
std::optional<unsigned> HeldFolder::PermissionsOf(std::string_view) const {
  return std::nullopt;
}

bool HeldFolder::SetPermissions(std::string_view, unsigned) const {
  return false;
}

std::optional<std::string> HeldFolder::ReadStart(std::string_view name, std::size_t size) const {
  if (!IsOpen() || HoldsNul(name)) return std::nullopt;
  // A link is opened as itself rather than followed, and a folder fails to open because the backup
  // flag is not set.
  HANDLE handle = CreateFileA(Within(path_, name).c_str(), GENERIC_READ, kShareAll, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> start =
      platform::ReadStart(reinterpret_cast<FileHandle>(handle), size);
  CloseHandle(handle);
  return start;
}

FileHandle HeldFolder::CreateTemporary(std::string_view name, bool& taken) const {
  // Cleared first, so that a closed folder or a name with a NUL is not reported as a name in use.
  taken = false;
  if (!IsOpen() || HoldsNul(name)) return kNoFile;
  HANDLE file = windows::CreateNotedFile(Within(path_, name), taken);
  return file == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(file);
}

void HeldFolder::RemoveTemporary(std::string_view name) const {
  if (!IsOpen() || HoldsNul(name)) return;
  const std::string path = Within(path_, name);
  // Deleted before it is forgotten: in the other order, a run ending between the two steps would
  // leave the file behind.
  DeleteFileA(path.c_str());
  windows::ForgetNotedFile(path);
}

// Every file is made with its temporary name here.
FileHandle HeldFolder::CreateUnnamed(FileHandle& kept) const {
  kept = kNoFile;
  return kNoFile;
}

// CreateUnnamed hands out no file here, so there is nothing to place.
HeldFolder::Placed HeldFolder::PlaceUnnamed(FileHandle, std::string_view) const {
  return Placed::Failed;
}

HeldFolder::Placed HeldFolder::PlaceTemporary(std::string_view from, std::string_view to,
                                              bool replace) const {
  if (!IsOpen() || HoldsNul(from) || HoldsNul(to)) return Placed::Failed;
  const std::string source = Within(path_, from);
  const std::string target = Within(path_, to);
  // Without the replace flag an existing target makes the move fail, which leaves the check for a
  // taken name to the system in one step.
  if (MoveFileExA(source.c_str(), target.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0) != 0) {
    // The note goes by path; if it stayed, a later file under the temporary name would be deleted
    // at the end of the run.
    windows::ForgetNotedFile(source);
    return Placed::Done;
  }
  DWORD error = GetLastError();
  // Reported apart from other failures only when replacing was not asked for. In both cases the
  // source stays in place and noted, until RemoveTemporary or the end of the run removes it.
  if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
    return Placed::NameTaken;
  }
  return Placed::Failed;
}

}  // namespace scenery::platform
