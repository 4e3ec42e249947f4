// Run-time errors: failures that no message of the programs names end the run
// at once with the classic error number as the exit code.
#pragma once

#include <functional>
#include <string_view>

namespace scenery {

enum RunTimeErrorCode : int {
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kInvalidNumericFormat = 106,
  kDivisionByZero = 200,
  kInvalidFloatingPointOperation = 207,
};

// Writes "Runtime error <code>: <description>" to stderr, and the advice on
// a line of its own when there is one, flushes every open output file and
// ends the run with `code` as exit code.
[[noreturn]] void RunTimeError(int code, std::string_view description,
                               std::string_view advice = {});

// Runs `run`; a file that cannot be read or written ends the run with
// run-time error 100 or 101 naming it.
void RunWithFileErrors(const std::function<void()>& run);

}  // namespace scenery
