// The temporary files of a run on Windows, removed when it ends by Ctrl-C or
// Ctrl-Break, the console's closing or the user's logging off, through exit()
// or by a crash handler's call. The console's handler runs in a thread of
// its own, so a lock keeps it from reading a note half written.
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform.h"
#include "windows_internals.h"

namespace scenery::platform {

namespace {

std::mutex pendingMutex;
std::vector<std::string>& Pending() {
  static std::vector<std::string>* pending = new std::vector<std::string>;
  return *pending;
}

void RemoveEveryPending() {
  // An open file is removed once its last handle closes, at the end of the run.
  for (const std::string& path : Pending()) DeleteFileA(path.c_str());
}

extern "C" void RemoveAtExit() {
  std::lock_guard lock(pendingMutex);
  RemoveEveryPending();
  Pending().clear();
}

// While the main thread holds the endings back, the console's handler
// waits for it.
std::atomic<int> holds{0};

BOOL WINAPI RemoveAtConsoleEnd(DWORD) {
  while (holds.load() > 0) Sleep(1);
  RemoveAtExit();
  return FALSE;  // the system's own handler ends the run
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RemoveAtExit);
  SetConsoleCtrlHandler(RemoveAtConsoleEnd, TRUE);
}

}  // namespace

namespace windows {

HANDLE CreateNotedFile(const std::string& path, bool& taken) {
  InstallHandlers();
  std::lock_guard lock(pendingMutex);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    return file;
  }
  Pending().push_back(path);
  return file;
}

void ForgetNotedFile(const std::string& path) {
  std::lock_guard lock(pendingMutex);
  std::vector<std::string>& pending = Pending();
  for (auto it = pending.begin(); it != pending.end();) {
    it = *it == path ? pending.erase(it) : it + 1;
  }
}

}  // namespace windows

// Windows has no ending signals to steer: the console's handler has its own thread.
void LeaveEndingSignalsToTheMainThread() {}

void HoldEndingSignals() {
  InstallHandlers();
  holds.fetch_add(1);
}

void ReleaseEndingSignals() {
  holds.fetch_sub(1);
}

void RemoveTemporaryFiles() {
  RemoveAtExit();
}

void RemoveTemporaryFilesInSignalHandler() {
  RemoveEveryPending();
}

}  // namespace scenery::platform
