/*
 * Keeps a run's temporary files from outliving it, and handles the standard streams, signals,
 * crashes and read progress of the process. CreateNotedFile makes a file and notes it in a slot of
 * pending; the signal, crash and exit handlers unlink what is noted, until ForgetAtAbnormalEnd
 * clears the slot. Slots are filled under pendingMutex with the ending signals blocked, while the
 * handlers take no lock and rely on the atomic flags. EndRunNow skips the exit handler, so
 * RemovePendingFiles has to come before it if the files are to go.
 */
#include "run_platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>

namespace prepdxf {

namespace {

// The files the handlers remove: OUT's and the CFG's temporary files. A slot
// is written only with the signals blocked and the mutex held, its flag last.
struct PendingFile {
  // Must stay open while the slot is set, as unlinkat resolves the name against this descriptor.
  int folder = -1;
  // A fixed array, so that a handler reads it without touching the heap; the extra byte holds the
  // terminator.
  char name[kLongestFileName + 1] = {};
};
constexpr int kPendingSlots = 4;
PendingFile pending[kPendingSlots];
std::atomic<int> pendingSet[kPendingSlots] = {};
static_assert(std::atomic<int>::is_always_lock_free, "the handlers read the flags");
int crashExitCode = 2;
// Between the main thread and the watchdog; never held across a blocking call.
std::mutex pendingMutex;

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Safe in a signal handler: no lock, no allocation.
void RemoveEveryPending() {
  for (int slot = 0; slot < kPendingSlots; ++slot) {
    // Acquire pairs with the release in RemoveAtAbnormalEnd: a flag seen as 1 means that folder
    // and name are complete.
    if (pendingSet[slot].load(std::memory_order_acquire) != 0) {
      ::unlinkat(pending[slot].folder, pending[slot].name, 0);
    }
  }
}

// The signal stays blocked while its handler runs, so the raised one arrives on return and ends
// the process by its default action; the parent then sees death by a signal rather than an exit
// code.
extern "C" void RemoveAndResignal(int signalNumber) {
  RemoveEveryPending();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

char crashMessage[4096];
std::size_t crashMessageSize = 0;

extern "C" void RemoveAndEnd(int) {
  RemoveEveryPending();
  if (::write(STDERR_FILENO, crashMessage, crashMessageSize) < 0) {
    // Nothing more can be done about a lost message here.
  }
  ::_exit(crashExitCode);
}

void ForgetEveryPending() {
  for (std::atomic<int>& set : pendingSet) set.store(0, std::memory_order_release);
}

extern "C" void RemoveAtExit() {
  RemoveEveryPending();
  // Forgetting after the removal keeps a later pass from unlinking a new file of the same name.
  ForgetEveryPending();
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

sigset_t CleanedSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signalNumber : kCleanedSignals) sigaddset(&signals, signalNumber);
  return signals;
}

// Blocks the signals whose handlers read the slots, while it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t blocked = CleanedSignals();
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  // Restoring the earlier mask, rather than unblocking, lets holders nest: when the one in
  // RemoveAtAbnormalEnd ends, the signals stay blocked for CreateNotedFile.
  sigset_t previous_;
};

int Descriptor(scenery::platform::FileHandle handle) {
  return static_cast<int>(handle);
}

}  // namespace

void KeepStandardStreamsTaken() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    // open takes the lowest free number, normally fd itself, as the numbers below it are filled by
    // then; dup2 covers the other case.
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

// A signal mask belongs to one thread, so SignalsHeld blocks only its own; another thread with
// these signals open could run the handler in the middle of CreateNotedFile.
void LeaveEndingSignalsToTheMainThread() {
  sigset_t blocked = CleanedSignals();
  ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

bool RemoveAtAbnormalEnd(scenery::platform::FileHandle folder, std::string_view name) {
  InstallHandlers();
  if (name.empty() || name.size() > kLongestFileName) return false;
  std::lock_guard lock(pendingMutex);
  SignalsHeld held;
  for (int slot = 0; slot < kPendingSlots; ++slot) {
    if (pendingSet[slot].load(std::memory_order_relaxed) != 0) continue;
    pending[slot].folder = Descriptor(folder);
    std::memcpy(pending[slot].name, name.data(), name.size());
    pending[slot].name[name.size()] = '\0';
    pendingSet[slot].store(1, std::memory_order_release);
    return true;
  }
  return false;
}

// Clears the slot and leaves the file alone. The match is by descriptor number and name, so it
// needs the handle the file was noted with; without a match nothing happens.
void ForgetAtAbnormalEnd(scenery::platform::FileHandle folder, std::string_view name) {
  std::lock_guard lock(pendingMutex);
  SignalsHeld held;
  for (int slot = 0; slot < kPendingSlots; ++slot) {
    if (pendingSet[slot].load(std::memory_order_relaxed) != 0 &&
        pending[slot].folder == Descriptor(folder) && name == pending[slot].name) {
      pendingSet[slot].store(0, std::memory_order_release);
    }
  }
}

scenery::platform::FileHandle CreateNotedFile(scenery::platform::FileHandle folder,
                                              const std::string& name, bool& taken) {
  InstallHandlers();
  SignalsHeld held;
  int fd =
      ::openat(Descriptor(folder), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // Read before a later call can change errno; EEXIST comes from O_EXCL when the name is in use.
  taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return scenery::platform::kNoFile;
  // A file that cannot be noted would survive an abnormal end, so it is removed again; taken stays
  // false.
  if (!RemoveAtAbnormalEnd(folder, name)) {
    ::close(fd);
    ::unlinkat(Descriptor(folder), name.c_str(), 0);
    return scenery::platform::kNoFile;
  }
  return fd;
}

void EndCrashesWith(int code, const std::string& message) {
  crashExitCode = code;
  // Cut to 4096 bytes, and stored before the handlers that read it are installed.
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
    // Without this flag the handler would start on the overflowed stack and fault again.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
  }
#endif
}

void RemovePendingFiles() {
  std::lock_guard lock(pendingMutex);
  RemoveEveryPending();
  ForgetEveryPending();
}

std::uint64_t FurthestReadOf(const FileIdentity& file) {
  std::uint64_t furthest = 0;
  std::error_code error;
  // Given an error code, the iterator becomes the end one when the folder cannot be opened, so the
  // result is 0.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::string name = entry.path().filename().string();
    std::optional<FileIdentity> identity = IdentityOf("/proc/self/fd/" + name);
    if (!identity || !(*identity == file)) continue;
    std::FILE* info = std::fopen(("/proc/self/fdinfo/" + name).c_str(), "r");
    if (info == nullptr) continue;
    unsigned long long position = 0;
    if (std::fscanf(info, "pos: %llu", &position) == 1) {
      // One file can be open several times: positions 4096 and 9000 give 9000.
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
    // write may take only a part: if it takes 60 of 100 bytes, the loop goes on with the other 40.
    // An error ends the loop and the rest is lost.
    ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written <= 0) return;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace prepdxf
