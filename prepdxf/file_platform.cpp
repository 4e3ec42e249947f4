/*
 * Answers questions about paths through POSIX calls, and makes, renames and removes files relative
 * to an open folder descriptor. Once HeldFolder::Open succeeds, its other methods hand entry names
 * to the system together with that descriptor rather than rebuilding a path. A temporary file goes
 * from CreateTemporary to PlaceTemporary or, when it is given up, to RemoveTemporary. While the
 * folder is not open, queries give their empty or failed result and RemoveTemporary does nothing.
 */
#include "file_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

#include "run_platform.h"

namespace prepdxf {

namespace {

// Link can only come from a mode read without following links, since stat reports what the link
// leads to.
FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

int Descriptor(scenery::platform::FileHandle handle) {
  return static_cast<int>(handle);
}

FileIdentity IdentityOfInfo(const struct stat& info) {
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

FileKind KindOf(const std::string& path, bool followLinks) {
  struct stat info {};
  int result = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (result != 0) return FileKind::Absent;
  return KindOfMode(info.st_mode);
}

bool IsMissing(const std::string& path) {
  struct stat info {};
  // The order of the && matters: errno means something only once stat has failed. A refusal such
  // as EACCES gives false.
  return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  FileIdentity identity;
  if (!scenery::platform::IdentityOf(path, identity)) return std::nullopt;
  return identity;
}

std::string LinkText(const std::string& path) {
  char text[4096];
  ssize_t length = ::readlink(path.c_str(), text, sizeof text);
  // readlink adds no terminating zero and cuts a long text without an error, so a result that
  // fills the buffer may be incomplete and counts as none. The longest text returned is 4095
  // bytes.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
  return std::string(text, static_cast<std::size_t>(length));
}

std::string RandomTag() {
  // Seeded once, on the first call; later calls carry on the same sequence. The clock and process
  // number keep runs apart even if random_device repeats itself.
  static std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 32));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string tag(6, 'a');
  // sizeof counts the terminating zero too, so 37 - 1 leaves the 36 letters and digits.
  for (char& c : tag) c = kLetters[generator() % (sizeof kLetters - 1)];
  return tag;
}

HeldFolder::~HeldFolder() {
  Close();
}

void HeldFolder::Close() {
  if (IsOpen()) ::close(Descriptor(handle_));
  // Forgetting the number keeps a second Close, or the destructor, from closing a descriptor the
  // system has since given to something else.
  handle_ = scenery::platform::kNoFile;
}

bool HeldFolder::Open(const std::string& path) {
  // The folder held before is let go first, so a failed Open leaves nothing held.
  Close();
#ifdef O_PATH
  // Enough to make, rename and remove files in it, and needs no read permission.
  constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  // open refuses an empty path, hence the "." for the current folder.
  int fd = ::open(path.empty() ? "." : path.c_str(), kFlags);
  if (fd >= 0) handle_ = fd;
  return IsOpen();
}

std::optional<FileIdentity> HeldFolder::Identity() const {
  struct stat info {};
  if (!IsOpen() || ::fstat(Descriptor(handle_), &info) != 0) return std::nullopt;
  return IdentityOfInfo(info);
}

FileKind HeldFolder::KindOf(const std::string& name) const {
  struct stat info {};
  if (!IsOpen() || ::fstatat(Descriptor(handle_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return FileKind::Absent;
  }
  return KindOfMode(info.st_mode);
}

std::optional<FileIdentity> HeldFolder::IdentityOf(const std::string& name) const {
  struct stat info {};
  if (!IsOpen() || ::fstatat(Descriptor(handle_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  return IdentityOfInfo(info);
}

std::optional<unsigned> HeldFolder::PermissionsOf(const std::string& name) const {
  struct stat info {};
  if (!IsOpen() || ::fstatat(Descriptor(handle_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  // Keeps the permission, set-ID and sticky bits and drops the file type: 0100644 becomes 0644.
  return static_cast<unsigned>(info.st_mode & 07777);
}

bool HeldFolder::SetPermissions(const std::string& name, unsigned permissions) const {
  return IsOpen() &&
         ::fchmodat(Descriptor(handle_), name.c_str(), static_cast<mode_t>(permissions), 0) == 0;
}

std::optional<std::string> HeldFolder::ReadStart(const std::string& name, std::size_t size) const {
  if (!IsOpen()) return std::nullopt;
  // Never waits for a pipe's writer, never follows a link.
  int fd =
      ::openat(Descriptor(handle_), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(size, '\0');
  std::size_t got = 0;
  struct stat info {};
  // Asked of the opened descriptor, not the name, so the file checked is the file read.
  bool readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // One read may return less than asked, so it goes on until `size` bytes or the end. With size 8
  // and a file of 5 bytes, the end leaves got at 5 and the result is cut to 5.
  while (readable && got < size) {
    ssize_t read = ::read(fd, bytes.data() + got, size - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) readable = false;
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  ::close(fd);
  if (!readable) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

HeldFolder::FileHandle HeldFolder::CreateTemporary(const std::string& name, bool& taken) const {
  taken = false;
  if (!IsOpen()) return scenery::platform::kNoFile;
  return CreateNotedFile(handle_, name, taken);
}

void HeldFolder::RemoveTemporary(const std::string& name) const {
  if (!IsOpen()) return;
  ::unlinkat(Descriptor(handle_), name.c_str(), 0);
  // Forgotten only after the unlink, so an abnormal end between the two still has the name noted.
  ForgetAtAbnormalEnd(handle_, name);
}

HeldFolder::Placed HeldFolder::PlaceTemporary(const std::string& from, const std::string& to,
                                              bool replace) const {
  if (!IsOpen()) return Placed::Failed;
  const int fd = Descriptor(handle_);
  // Runs only once the file has its new name. After a failure `from` stays noted, and the caller
  // can still remove it.
  auto placed = [&] {
    ForgetAtAbnormalEnd(handle_, from);
    return Placed::Done;
  };
  if (replace) return ::renameat(fd, from.c_str(), fd, to.c_str()) == 0 ? placed() : Placed::Failed;
#ifdef RENAME_NOREPLACE
  if (::renameat2(fd, from.c_str(), fd, to.c_str(), RENAME_NOREPLACE) == 0) return placed();
  if (errno == EEXIST) return Placed::NameTaken;
  // EINVAL and ENOSYS say that the file system or kernel lacks this kind of rename, so the link
  // below is tried; another error is final.
  if (errno != EINVAL && errno != ENOSYS) return Placed::Failed;
#endif
  // Where the file system cannot rename that way, a second link to the file
  // can: it is refused when the name is taken.
  if (::linkat(fd, from.c_str(), fd, to.c_str(), 0) == 0) {
    ::unlinkat(fd, from.c_str(), 0);
    return placed();
  }
  if (errno == EEXIST) return Placed::NameTaken;
  // Nor links: the name was free when it was last looked at, a moment ago.
  return ::renameat(fd, from.c_str(), fd, to.c_str()) == 0 ? placed() : Placed::Failed;
}

}  // namespace prepdxf
