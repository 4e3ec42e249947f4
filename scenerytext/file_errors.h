// Failures of file operations that no message of the programs names: each
// program turns them into its run-time error report.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "short_text.h"

namespace scenery {

// Reading a file that was open failed (disk read error).
struct FileReadError : std::exception {
  explicit FileReadError(std::string_view file) : fileName(file) {}
  const char* what() const noexcept override { return "file read error"; }
  std::string fileName;
};

// Writing an output file failed (disk write error, disk full).
struct FileWriteError : std::exception {
  explicit FileWriteError(std::string_view file) : fileName(file) {}
  const char* what() const noexcept override { return "file write error"; }
  std::string fileName;
};

// A coordinate of the drawing that cannot be written: not a number at all, or
// a number whose whole-number form does not fit in a signed 32-bit integer.
struct CoordinateError : std::exception {
  enum class Kind { InvalidNumber, OutOfRange };
  CoordinateError(Kind k, std::string_view file, std::uint64_t line, std::string_view number)
      : kind(k), fileName(file), lineNumber(line), text(number) {}
  const char* what() const noexcept override {
    return kind == Kind::InvalidNumber ? "invalid number" : "number out of range";
  }
  Kind kind;
  std::string fileName;
  std::uint64_t lineNumber;  // counted from 1
  ShortText text;            // the number as written
};

}  // namespace scenery
