// OutputFile: an output text file written sequentially through a 32 KB buffer.
// Every line is written by one Line() call whose arguments are the pieces of
// the line in order; the CR LF line end is added here and nowhere else.
#pragma once

#include <cstdio>
#include <string_view>

#include "short_text.h"

namespace scenery {

class OutputFile {
 public:
  static constexpr std::size_t kBufferSize = 32768;

  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or empties the file; false when it cannot be created.
  bool Create(std::string_view path);
  // Flushes, closes and reopens the file for appending; false on failure.
  bool ReopenForAppend();
  // Flushes and closes. A failed flush throws FileWriteError; false when only
  // the close itself fails.
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }
  const ShortText& Name() const { return name_; }

  // Writes the pieces one after another, then CR LF. Throws FileWriteError.
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    (Write(std::string_view(pieces)), ...);
    EndLine();
  }
  void Write(std::string_view piece);
  void EndLine() { Write("\r\n"); }
  // Pushes the buffered text to the file; throws FileWriteError on failure.
  void Flush();

 private:
  std::FILE* file_ = nullptr;
  ShortText name_;
};

}  // namespace scenery
