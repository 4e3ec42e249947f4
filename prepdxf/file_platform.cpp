#include "file_platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <random>

namespace prepdxf {

namespace {

// The path the signal handler removes: written only with the signals blocked.
char signalPath[4096];
volatile std::sig_atomic_t signalPathSet = 0;
int crashExitCode = 2;
// Between the main thread and the watchdog; never held across a blocking call.
std::mutex signalPathMutex;

extern "C" void RemoveAndResignal(int signalNumber) {
  if (signalPathSet != 0) ::unlink(signalPath);
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

char crashMessage[4096];
std::size_t crashMessageSize = 0;

extern "C" void RemoveAndEnd(int) {
  if (signalPathSet != 0) ::unlink(signalPath);
  if (::write(STDERR_FILENO, crashMessage, crashMessageSize) < 0) {
    // Nothing more can be done about a lost message here.
  }
  ::_exit(crashExitCode);
}

extern "C" void RemoveAtExit() {
  if (signalPathSet != 0) ::unlink(signalPath);
  signalPathSet = 0;
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RemoveAtExit);
  for (int signalNumber : kCleanedSignals) {
    struct sigaction action {};
    action.sa_handler = RemoveAndResignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

}  // namespace

FileKind KindOf(const std::string& path, bool followLinks) {
  struct stat info {};
  int result = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (result != 0) return FileKind::Absent;
  return KindOfMode(info.st_mode);
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  FileIdentity identity;
  if (!scenery::platform::IdentityOf(path, identity)) return std::nullopt;
  return identity;
}

std::string LinkText(const std::string& path) {
  char text[4096];
  ssize_t length = ::readlink(path.c_str(), text, sizeof text);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
  return std::string(text, static_cast<std::size_t>(length));
}

std::optional<unsigned> PermissionsOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<unsigned>(info.st_mode & 07777);
}

bool SetPermissions(const std::string& path, unsigned permissions) {
  return ::chmod(path.c_str(), static_cast<mode_t>(permissions)) == 0;
}

std::string RandomTag() {
  static std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 32));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string tag(6, 'a');
  for (char& c : tag) c = kLetters[generator() % (sizeof kLetters - 1)];
  return tag;
}

bool CreateTemporary(const std::string& path) {
  InstallHandlers();
  // No signal between creating the file and naming it to the handlers.
  sigset_t blocked;
  sigset_t previous;
  sigemptyset(&blocked);
  for (int signalNumber : kCleanedSignals) sigaddset(&blocked, signalNumber);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    RemoveAtAbnormalEnd(path);
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return fd >= 0;
}

bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool RenameOver(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

void KeepStandardStreamsTaken() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    int placeholder = ::open("/dev/null", O_RDONLY);
    if (placeholder >= 0 && placeholder != fd) {
      ::dup2(placeholder, fd);
      ::close(placeholder);
    }
  }
}

void IgnoreWriteSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

void RemoveAtAbnormalEnd(const std::string& path) {
  InstallHandlers();
  sigset_t blocked;
  sigset_t previous;
  sigemptyset(&blocked);
  for (int signalNumber : kCleanedSignals) sigaddset(&blocked, signalNumber);
  std::lock_guard lock(signalPathMutex);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  signalPathSet = 0;
  if (!path.empty() && path.size() < sizeof signalPath) {
    std::memcpy(signalPath, path.c_str(), path.size() + 1);
    signalPathSet = 1;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void EndCrashesWith(int code, const std::string& message) {
  crashExitCode = code;
  crashMessageSize = std::min(message.size(), sizeof crashMessage);
  std::memcpy(crashMessage, message.data(), crashMessageSize);
  // An exception that escapes through GDAL's C interfaces (memory running out
  // inside a callback) ends in terminate: the same message and clean-up as a
  // crash, not the runtime's own text first.
  std::set_terminate([] { RemoveAndEnd(SIGABRT); });
#if !defined(__SANITIZE_ADDRESS__) && !defined(PREPDXF_SANITIZED)
  // A stack of its own, so that even a stack overflow gets here.
  static char alternateStack[65536];
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  ::sigaltstack(&stack, nullptr);
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
  }
#endif
}

void RemovePendingFile() {
  std::lock_guard lock(signalPathMutex);
  if (signalPathSet != 0) ::unlink(signalPath);
  signalPathSet = 0;
}

std::uint64_t FurthestReadOf(const FileIdentity& file) {
  std::uint64_t furthest = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::string name = entry.path().filename().string();
    std::optional<FileIdentity> identity = IdentityOf("/proc/self/fd/" + name);
    if (!identity || !(*identity == file)) continue;
    std::FILE* info = std::fopen(("/proc/self/fdinfo/" + name).c_str(), "r");
    if (info == nullptr) continue;
    unsigned long long position = 0;
    if (std::fscanf(info, "pos: %llu", &position) == 1) {
      furthest = std::max<std::uint64_t>(furthest, position);
    }
    std::fclose(info);
  }
  return furthest;
}

void EndRunNow(int code) {
  std::_Exit(code);
}

void WriteErrorNow(const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written <= 0) return;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace prepdxf
