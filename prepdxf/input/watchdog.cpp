#include "input/watchdog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/exit_codes.h"
#include "input/input_check.h"
#include "platform.h"
#include "posix/run_platform.h"
#include "printable_text.h"

namespace prepdxf {

namespace {

std::atomic<unsigned long long> progress{0};

struct Watch {
  std::mutex mutex;
  std::condition_variable stopped;
  bool stop = false;
  std::thread thread;
};

Watch* watch = nullptr;

void Guard(int seconds, std::string inPath) {
  scenery::platform::LeaveEndingSignalsToTheMainThread();
  using Clock = std::chrono::steady_clock;
  std::optional<scenery::platform::FileIdentity> input =
      scenery::platform::IdentityOf(LocalFileOf(inPath));
  unsigned long long furthest = 0;
  unsigned long long seen = progress.load();
  Clock::time_point lastMove = Clock::now();
  // Progress is a feature read or checked, or GDAL reading further into IN
  // than before: opening a large drawing reads it without handing out features.
  std::unique_lock lock(watch->mutex);
  for (;;) {
    if (watch->stopped.wait_for(lock, std::chrono::milliseconds(200), [] { return watch->stop; })) {
      return;
    }
    unsigned long long now = progress.load();
    unsigned long long read = input ? FurthestReadOf(*input) : 0;
    if (now != seen || read > furthest) {
      seen = now;
      furthest = std::max(furthest, read);
      lastMove = Clock::now();
      continue;
    }
    if (Clock::now() - lastMove < std::chrono::seconds(seconds)) continue;
    // The main thread may be stuck anywhere, holding any lock: nothing here
    // waits for it. The temporary output goes with the abnormal end.
    WriteErrorNow("Error: reading drawing " + scenery::PrintableText(inPath) +
                  " made no progress for " + std::to_string(seconds) +
                  " s (GDAL loops on some malformed files); stopped (--timeout SECONDS sets "
                  "the time)\n");
    scenery::platform::RemoveTemporaryFiles();
    EndRunNow(kExitUnreadableInput);
  }
}

}  // namespace

void NoteProgress() {
  progress.fetch_add(1, std::memory_order_relaxed);
}

void StartWatchdog(int seconds, const std::string& inPath) {
  if (seconds <= 0 || watch != nullptr) return;
  watch = new Watch;
  watch->thread = std::thread(Guard, seconds, inPath);
}

void StopWatchdog() {
  if (watch == nullptr) return;
  {
    std::lock_guard lock(watch->mutex);
    watch->stop = true;
  }
  watch->stopped.notify_all();
  watch->thread.join();
  delete watch;
  watch = nullptr;
}

}  // namespace prepdxf
