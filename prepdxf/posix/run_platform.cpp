#include "posix/run_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace prepdxf {

namespace {

namespace platform = scenery::platform;

int crashExitCode = 2;
char crashMessage[4096];
std::size_t crashMessageSize = 0;

extern "C" void RemoveAndEnd(int) {
  platform::RemoveTemporaryFilesInSignalHandler();
  if (::write(STDERR_FILENO, crashMessage, crashMessageSize) < 0) {
    // Nothing more can be done about a lost message here.
  }
  ::_exit(crashExitCode);
}

}  // namespace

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

std::uint64_t FurthestReadOf(const platform::FileIdentity& file) {
  std::uint64_t furthest = 0;
  for (const std::string& name : platform::FolderEntries("/proc/self/fd")) {
    std::optional<platform::FileIdentity> identity = platform::IdentityOf("/proc/self/fd/" + name);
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
  platform::WriteAll(STDERR_FILENO, text.data(), text.size());
}

}  // namespace prepdxf
