// The temporary files of a run on POSIX systems, removed when it ends by
// SIGINT, SIGTERM or SIGHUP, through exit() or by a crash handler's call:
// slots a signal handler can read, written only with those signals blocked.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform.h"
#include "posix_internals.h"

namespace scenery::platform {

namespace {

// A run has an output and perhaps CFGs beside it; prepdxf writes several
// aerodromes' at once: a few dozen slots are plenty.
struct PendingFile {
  int folder = -1;
  char name[kLongestFileName + 1] = {};
};
constexpr int kPendingSlots = 32;
PendingFile pending[kPendingSlots];
std::atomic<int> pendingSet[kPendingSlots] = {};
static_assert(std::atomic<int>::is_always_lock_free, "the handlers read the flags");
// Between the main thread and the program's own threads; never held across
// a blocking call.
std::mutex pendingMutex;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Safe in a signal handler: no lock, no allocation.
void RemoveEveryPending() {
  for (int slot = 0; slot < kPendingSlots; ++slot) {
    if (pendingSet[slot].load(std::memory_order_acquire) != 0) {
      ::unlinkat(pending[slot].folder, pending[slot].name, 0);
    }
  }
}

void ForgetEveryPending() {
  for (std::atomic<int>& set : pendingSet) set.store(0, std::memory_order_release);
}

extern "C" void RemoveAndResignal(int signalNumber) {
  RemoveEveryPending();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

extern "C" void RemoveAtExit() {
  RemoveEveryPending();
  ForgetEveryPending();
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RemoveAtExit);
  for (int signalNumber : kEndingSignals) {
    struct sigaction action {};
    action.sa_handler = RemoveAndResignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signalNumber : kEndingSignals) sigaddset(&signals, signalNumber);
  return signals;
}

// Blocks the signals whose handlers read the slots, while it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t blocked = EndingSignals();
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// With the ending signals held and the lock taken.
bool Note(int folder, std::string_view name) {
  if (name.empty() || name.size() > kLongestFileName) return false;
  for (int slot = 0; slot < kPendingSlots; ++slot) {
    if (pendingSet[slot].load(std::memory_order_relaxed) != 0) continue;
    pending[slot].folder = folder;
    std::memcpy(pending[slot].name, name.data(), name.size());
    pending[slot].name[name.size()] = '\0';
    pendingSet[slot].store(1, std::memory_order_release);
    return true;
  }
  return false;
}

}  // namespace

namespace posix {

int CreateNotedFile(int folder, std::string_view name, bool& taken) {
  taken = false;
  if (HoldsNul(name)) return -1;
  InstallHandlers();
  SignalsHeld held;
  const std::string path(name);
  int fd = ::openat(folder, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return -1;
  bool noted = false;
  {
    std::lock_guard lock(pendingMutex);
    noted = Note(folder, name);
  }
  if (!noted) {
    ::close(fd);
    ::unlinkat(folder, path.c_str(), 0);
    return -1;
  }
  return fd;
}

void ForgetNotedFile(int folder, std::string_view name) {
  std::lock_guard lock(pendingMutex);
  SignalsHeld held;
  for (int slot = 0; slot < kPendingSlots; ++slot) {
    if (pendingSet[slot].load(std::memory_order_relaxed) != 0 && pending[slot].folder == folder &&
        name == pending[slot].name) {
      pendingSet[slot].store(0, std::memory_order_release);
    }
  }
}

}  // namespace posix

namespace {

// Of the main thread alone: the holds on it, and its mask before the first.
int holds = 0;
sigset_t maskBeforeHolds;

}  // namespace

void HoldEndingSignals() {
  if (holds++ > 0) return;
  sigset_t blocked = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &blocked, &maskBeforeHolds);
}

void ReleaseEndingSignals() {
  if (holds == 0 || --holds > 0) return;
  // A signal that came meanwhile is handled here.
  ::pthread_sigmask(SIG_SETMASK, &maskBeforeHolds, nullptr);
}

void LeaveEndingSignalsToTheMainThread() {
  sigset_t blocked = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

void RemoveTemporaryFiles() {
  std::lock_guard lock(pendingMutex);
  RemoveEveryPending();
  ForgetEveryPending();
}

void RemoveTemporaryFilesInSignalHandler() {
  RemoveEveryPending();
}

}  // namespace scenery::platform
