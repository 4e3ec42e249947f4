// Scratch folders and program runs on Windows: a named folder under the
// temporary folder, CreateProcess with the streams going to files.
#include <windows.h>

#include <chrono>
#include <random>
#include <stdexcept>

#include "test_support.h"

namespace testing_support {

ScratchDir::ScratchDir() {
  std::random_device seed;
  // Mixing in the process id gives test programs running side by side different names even if
  // random_device yields them the same seed.
  std::mt19937_64 random(seed() ^ static_cast<std::uint64_t>(GetCurrentProcessId()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / ("scenery-test-" + std::to_string(random()));
    // create_directory returns false when the folder already exists, so a name taken by another
    // run leads to a new try rather than a shared folder.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no scratch folder could be made");
}

std::string MissingFolderReason() {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                ERROR_PATH_NOT_FOUND, 0, text, sizeof text, nullptr);
  // System messages end in a full stop and a line break, which are cut off so that the result ends
  // in exactly one newline. The length is tested first, so an empty message does not index before
  // the buffer.
  while (length > 0 &&
         std::string_view("\r\n .").find(text[length - 1]) != std::string_view::npos) {
    --length;
  }
  return "The system's reason: " + std::string(text, length) + "\n";
}

namespace {

// One argument of a command line, quoted as the C runtime splits it again.
std::string Quoted(const std::string& argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only in front of a quote, so they are held back until the next
    // character is known. A quote after one backslash gets 1 * 2 + 1 = 3 of them: two for the
    // backslash, one for the quote. Before other characters they are written unchanged.
    if (c == '"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

HANDLE OpenInheritable(const std::string& path, DWORD access, DWORD disposition) {
  // The TRUE makes the handle inheritable. Together with the TRUE passed to CreateProcessA it lets
  // the child use the file as a stream.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs `program` in `workDir` with stdin from NUL and both streams going to
// files; a program still running after `milliseconds` is ended.
RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::string& workDir, DWORD milliseconds, bool unwritableConsole = false) {
  ScratchDir capture;
  std::string outPath = capture.File("stdout");
  std::string errPath = capture.File("stderr");
  RunResult result;
  HANDLE in = OpenInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  // A handle opened for reading only refuses every write.
  HANDLE out = unwritableConsole ? OpenInheritable(outPath, GENERIC_READ, CREATE_ALWAYS)
                                 : OpenInheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = OpenInheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  // The program comes first because the child takes the first item as its own name. CreateProcessA
  // wants a writable buffer, hence data() on a non-const string.
  std::string commandLine = Quoted(program);
  for (const std::string& arg : args) commandLine += " " + Quoted(arg);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // Under wine a start now and then fails while many tests start programs at
  // once; a second try starts it.
  bool started = false;
  DWORD startError = 0;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(100);
    started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, workDir.c_str(), &startup, &process) != 0;
    // Read at once, because later system calls such as CloseHandle may overwrite the error.
    if (!started) startError = GetLastError();
  }
  // The child has its own inherited copies. These are closed only after the last attempt, since
  // each attempt passes the same handles.
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) {
    // The same code that the POSIX runner gives for a program that cannot be started.
    result.exitCode = 127;
    result.err = "CreateProcess failed with error " + std::to_string(startError);
    return result;
  }
  if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 137);
    // TerminateProcess only requests the end, so this waits until the process is gone before the
    // exit code and files are read. The 137 matches a SIGKILL on POSIX.
    WaitForSingleObject(process.hProcess, INFINITE);
    result.timedOut = true;
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  // Exception codes do not fit a positive int: 0xC0000005 comes out as -1073741819. The signal
  // field stays 0 here.
  result.exitCode = static_cast<int>(exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir) {
  // INFINITE means the wait cannot time out, so timedOut stays false.
  return Run(program, args, workDir, INFINITE);
}

RunResult RunProgramWithTimeout(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workDir, int seconds) {
  return Run(program, args, workDir, static_cast<DWORD>(seconds) * 1000);
}

RunResult RunProgramWithUnwritableConsole(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const std::string& workDir, int seconds) {
  return Run(program, args, workDir, static_cast<DWORD>(seconds) * 1000, true);
}

}  // namespace testing_support
