// The machine on POSIX systems: descriptors, the terminal test, the kernel's
// memory estimate. The speaker is in speaker.cpp, file kinds and the held
// folder in held_folder.cpp, the temporary files in temporary_files.cpp.
#include "platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace scenery {

CivilTime CurrentCivilTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::uint64_t AvailableMemoryKb() {
  // The kernel's estimate of what can still be allocated without swapping.
  if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kilobytes = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, info) != nullptr) {
      found = std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1;
    }
    std::fclose(info);
    if (found) return kilobytes;
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages < 0 || pageSize < 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 1024;
}

void IgnoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

namespace platform {

namespace {

int Descriptor(FileHandle file) {
  return static_cast<int>(file);
}

int OpenRetrying(const std::string& path, int flags) {
  for (;;) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

}  // namespace

FileHandle OpenForReading(std::string_view path) {
  if (HoldsNul(path)) return kNoFile;
  // O_NONBLOCK keeps the open from waiting for a pipe's writer; a file that
  // is read is regular, so it is taken off again.
  int fd = OpenRetrying(std::string(path), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return kNoFile;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return fd;
}

bool IsRegularFile(FileHandle file) {
  struct stat info {};
  return fstat(Descriptor(file), &info) == 0 && S_ISREG(info.st_mode);
}

std::int64_t Read(FileHandle file, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(Descriptor(file), buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

std::int64_t ReadAt(FileHandle file, char* buffer, std::size_t size, std::uint64_t offset) {
  for (;;) {
    ssize_t got = ::pread(Descriptor(file), buffer, size, static_cast<off_t>(offset));
    if (got >= 0 || errno != EINTR) return got;
  }
}

unsigned ProcessorsToRunOn() {
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&allowed));
  }
#endif
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

int CurrentProcessor() {
#ifdef __linux__
  return sched_getcpu();
#else
  return -1;
#endif
}

// Some kernels start a new thread on its parent's processor and keep both
// there while another processor stands idle (those that pack the threads of
// a virtual machine onto few of its processors): the thread is moved once.
void MoveOffProcessor(int processor) {
#ifdef __linux__
  if (processor < 0 || processor >= CPU_SETSIZE) return;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  cpu_set_t others = allowed;
  CPU_CLR(static_cast<std::size_t>(processor), &others);
  if (CPU_COUNT(&others) == 0) return;
  if (sched_setaffinity(0, sizeof others, &others) == 0) {
    sched_setaffinity(0, sizeof allowed, &allowed);
  }
#else
  (void)processor;
#endif
}

std::int64_t SizeOf(FileHandle file) {
  struct stat info {};
  if (::fstat(Descriptor(file), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

FileHandle OpenForWriting(std::string_view path, WriteMode mode) {
  if (HoldsNul(path)) return kNoFile;
  int flags = O_WRONLY | O_CREAT | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
  int fd = OpenRetrying(std::string(path), flags);
  return fd >= 0 ? fd : kNoFile;
}

bool WriteAll(FileHandle file, const char* data, std::size_t size, std::size_t* written) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t wrote = ::write(Descriptor(file), data + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  if (written != nullptr) *written = done;
  return done == size;
}

bool WriteAt(FileHandle file, const char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    ssize_t written = ::pwrite(Descriptor(file), data, size, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

FileHandle OpenAgainForWriting(FileHandle file) {
  // The copy shares the file's position, which WriteAt leaves alone.
  const int copy = ::fcntl(Descriptor(file), F_DUPFD_CLOEXEC, 0);
  return copy < 0 ? kNoFile : copy;
}

bool SetWritePosition(FileHandle file, std::uint64_t offset) {
  return ::lseek(Descriptor(file), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

bool CutFile(FileHandle file, std::uint64_t size) {
  for (;;) {
    if (::ftruncate(Descriptor(file), static_cast<off_t>(size)) == 0) return true;
    if (errno != EINTR) return false;
  }
}

namespace {

// A file without a name where the file system has them; elsewhere one whose
// name is removed at once, while every signal that could end the program in
// between is held back.
FileHandle ScratchFileIn(const std::string& folder) {
#ifdef O_TMPFILE
  int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
#endif
  std::string name = folder + "/.spool-XXXXXX";
  sigset_t every;
  sigset_t before;
  sigfillset(&every);
  pthread_sigmask(SIG_BLOCK, &every, &before);
  int fd = ::mkstemp(name.data());
  if (fd >= 0) {
    ::unlink(name.c_str());
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return fd >= 0 ? fd : kNoFile;
}

}  // namespace

FileHandle CreateScratchFile(std::string_view besideFile) {
  std::size_t slash = besideFile.rfind('/');
  if (slash == std::string_view::npos) return ScratchFileIn(".");
  return ScratchFileIn(slash == 0 ? std::string("/") : std::string(besideFile.substr(0, slash)));
}

FileHandle CreateTemporaryScratchFile() {
  return ScratchFileIn(P_tmpdir);
}

bool Close(FileHandle file) {
  return ::close(Descriptor(file)) == 0;
}

std::string LastFailureReason() {
  // The programs set no locale: the text is the C locale's.
  return errno != 0 ? std::string(std::strerror(errno)) : std::string();
}

bool IdentityOf(std::string_view path, FileIdentity& identity) {
  if (HoldsNul(path)) return false;
  struct stat info {};
  if (::stat(std::string(path).c_str(), &info) != 0) return false;
  identity = FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                          static_cast<std::uint64_t>(info.st_ino)};
  return true;
}

bool ShowsAnsiSequences(ConsoleStream stream) {
  return isatty(stream == ConsoleStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

}  // namespace platform
}  // namespace scenery
