// File kinds, links, folder listings and the held folder on POSIX systems:
// everything a held folder does goes through its descriptor (the *at calls).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform.h"
#include "posix_internals.h"

namespace scenery::platform {

namespace {

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

int Descriptor(FileHandle handle) {
  return static_cast<int>(handle);
}

FileIdentity IdentityOfInfo(const struct stat& info) {
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

// What a held folder knows of its entry `name`, links not followed.
bool EntryInfo(FileHandle folder, std::string_view name, struct stat& info) {
  // A NUL would end the name early in c_str(), and the answer would be about another entry.
  if (folder == kNoFile || HoldsNul(name)) return false;
  return ::fstatat(Descriptor(folder), std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

FileKind KindOf(std::string_view path, bool followLinks) {
  if (HoldsNul(path)) return FileKind::Absent;
  const std::string name(path);
  struct stat info {};
  int result = followLinks ? ::stat(name.c_str(), &info) : ::lstat(name.c_str(), &info);
  if (result != 0) return FileKind::Absent;
  return KindOfMode(info.st_mode);
}

bool IsMissing(std::string_view path) {
  if (HoldsNul(path)) return false;
  struct stat info {};
  // Only these two errors say that nothing is there; a refused permission, for one, gives false.
  // errno counts only after the failed stat, hence the order of the tests.
  return ::stat(std::string(path).c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool MakeFolder(std::string_view path) {
  if (HoldsNul(path)) return false;
  return ::mkdir(std::string(path).c_str(), 0777) == 0;
}

std::string LinkText(std::string_view path) {
  if (HoldsNul(path)) return {};
  char text[4096];
  ssize_t length = ::readlink(std::string(path).c_str(), text, sizeof text);
  // readlink cuts a long text without saying so and adds no NUL. A full buffer may therefore hold
  // half a target and is turned down, so 4095 bytes is the longest text returned.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
  return std::string(text, static_cast<std::size_t>(length));
}

std::vector<std::string> FolderEntries(std::string_view path) {
  std::vector<std::string> names;
  if (HoldsNul(path)) return names;
  DIR* folder = ::opendir(std::string(path).c_str());
  if (folder == nullptr) return names;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(folder);
  return names;
}

bool IsFolderSeparator(char c) {
  return c == '/';
}

HeldFolder::~HeldFolder() {
  Close();
}

// Runs from the destructor and at the start of Open; resetting the handle keeps a second call from
// closing a descriptor number that may belong to another file by then.
void HeldFolder::Close() {
  if (IsOpen()) ::close(Descriptor(handle_));
  handle_ = kNoFile;
  path_.clear();
}

bool HeldFolder::Open(std::string_view path) {
  Close();
  if (HoldsNul(path)) return false;
#ifdef O_PATH
  // Enough to make, rename and remove files in it, and needs no read permission.
  constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  // O_DIRECTORY makes this fail for anything but a folder. The old folder is closed by now, so
  // after a failure nothing is held.
  int fd = ::open(path.empty() ? "." : std::string(path).c_str(), kFlags);
  if (fd >= 0) {
    handle_ = fd;
    path_ = path;
  }
  return IsOpen();
}

std::optional<FileIdentity> HeldFolder::Identity() const {
  struct stat info {};
  // Asks the descriptor, so the answer is about the held folder even if its name leads elsewhere
  // by now.
  if (!IsOpen() || ::fstat(Descriptor(handle_), &info) != 0) return std::nullopt;
  return IdentityOfInfo(info);
}

FileKind HeldFolder::KindOf(std::string_view name) const {
  struct stat info {};
  return EntryInfo(handle_, name, info) ? KindOfMode(info.st_mode) : FileKind::Absent;
}

std::optional<FileIdentity> HeldFolder::IdentityOf(std::string_view name) const {
  struct stat info {};
  if (!EntryInfo(handle_, name, info)) return std::nullopt;
  return IdentityOfInfo(info);
}

std::optional<unsigned> HeldFolder::PermissionsOf(std::string_view name) const {
  struct stat info {};
  if (!EntryInfo(handle_, name, info)) return std::nullopt;
  // Drops the file type and keeps the set-ID and sticky bits with the nine permission bits:
  // 0100644 becomes 0644.
  return static_cast<unsigned>(info.st_mode & 07777);
}

bool HeldFolder::SetPermissions(std::string_view name, unsigned permissions) const {
  return IsOpen() && !HoldsNul(name) &&
         ::fchmodat(Descriptor(handle_), std::string(name).c_str(),
                    static_cast<mode_t>(permissions), 0) == 0;
}

std::optional<std::string> HeldFolder::ReadStart(std::string_view name, std::size_t size) const {
  if (!IsOpen() || HoldsNul(name)) return std::nullopt;
  // Never waits for a pipe's writer, never follows a link.
  int fd = ::openat(Descriptor(handle_), std::string(name).c_str(),
                    O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Qualified because the member of the same name hides the function, which also turns down
  // whatever is no regular file.
  std::optional<std::string> start = platform::ReadStart(fd, size);
  ::close(fd);
  return start;
}

FileHandle HeldFolder::CreateTemporary(std::string_view name, bool& taken) const {
  taken = false;
  if (!IsOpen()) return kNoFile;
  int fd = posix::CreateNotedFile(Descriptor(handle_), name, taken);
  return fd >= 0 ? fd : kNoFile;
}

void HeldFolder::RemoveTemporary(std::string_view name) const {
  if (!IsOpen() || HoldsNul(name)) return;
  ::unlinkat(Descriptor(handle_), std::string(name).c_str(), 0);
  // Forgotten only after the removal: an abnormal end between the two still finds the file noted,
  // where the other order could leave it behind.
  posix::ForgetNotedFile(Descriptor(handle_), name);
}

namespace {

// A file without a name is named through its entry in /proc, which
// needs no privilege: where /proc is not there, files are made with names.
std::string UnnamedLink(int file) {
  return "/proc/self/fd/" + std::to_string(file);
}

bool UnnamedFilesCanBeNamed() {
  static const bool canBeNamed = ::access("/proc/self/fd", X_OK) == 0;
  return canBeNamed;
}

}  // namespace

FileHandle HeldFolder::CreateUnnamed(FileHandle& kept) const {
  kept = kNoFile;
#ifdef O_TMPFILE
  if (!IsOpen() || !UnnamedFilesCanBeNamed()) return kNoFile;
  // O_EXCL must not be added here: it would forbid giving the file a name later. The umask takes
  // its bits from 0666.
  const int fd = ::openat(Descriptor(handle_), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return kNoFile;
  // Both descriptors share one open file and its position, and the file lasts until both are
  // closed. So `fd` can be closed after writing while `kept` still leads to the file for
  // PlaceUnnamed.
  const int second = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (second < 0) {
    ::close(fd);
    return kNoFile;
  }
  kept = second;
  return fd;
#else
  return kNoFile;
#endif
}

HeldFolder::Placed HeldFolder::PlaceUnnamed(FileHandle kept, std::string_view to) const {
  if (!IsOpen() || kept == kNoFile || HoldsNul(to)) return Placed::Failed;
  const std::string link = UnnamedLink(Descriptor(kept));
  // The entry in /proc is itself a symbolic link, which AT_SYMLINK_FOLLOW resolves to the open
  // file. linkat never replaces a name, so a taken one fails with EEXIST. `kept` stays open either
  // way.
  if (::linkat(AT_FDCWD, link.c_str(), Descriptor(handle_), std::string(to).c_str(),
               AT_SYMLINK_FOLLOW) == 0) {
    return Placed::Done;
  }
  return errno == EEXIST ? Placed::NameTaken : Placed::Failed;
}

HeldFolder::Placed HeldFolder::PlaceTemporary(std::string_view from, std::string_view to,
                                              bool replace) const {
  if (!IsOpen() || HoldsNul(from) || HoldsNul(to)) return Placed::Failed;
  const int fd = Descriptor(handle_);
  const std::string source(from);
  const std::string target(to);
  // Runs only once the file has its final name, so until then an abnormal end still removes the
  // temporary one.
  auto placed = [&] {
    posix::ForgetNotedFile(fd, from);
    return Placed::Done;
  };
  if (replace) {
    // The rename swaps the target in one step: whoever opens it finds the old file or the new one,
    // never a gap.
    return ::renameat(fd, source.c_str(), fd, target.c_str()) == 0 ? placed() : Placed::Failed;
  }
#ifdef RENAME_NOREPLACE
  if (::renameat2(fd, source.c_str(), fd, target.c_str(), RENAME_NOREPLACE) == 0) return placed();
  if (errno == EEXIST) return Placed::NameTaken;
  // EINVAL and ENOSYS say that the file system or the kernel lacks this rename, and only they lead
  // on to the ways below; another error is final.
  if (errno != EINVAL && errno != ENOSYS) return Placed::Failed;
#endif
  // Where the file system cannot rename that way, a second link to the file
  // can: it is refused when the name is taken.
  if (::linkat(fd, source.c_str(), fd, target.c_str(), 0) == 0) {
    ::unlinkat(fd, source.c_str(), 0);
    return placed();
  }
  if (errno == EEXIST) return Placed::NameTaken;
  // Nor links: the name was free when it was last looked at, a moment ago.
  return ::renameat(fd, source.c_str(), fd, target.c_str()) == 0 ? placed() : Placed::Failed;
}

}  // namespace scenery::platform
