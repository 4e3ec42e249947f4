// OutputFile: an output text file written sequentially through a 32 KB buffer.
// Every line is written by one Line() call whose arguments are the pieces of
// the line in order; the CR LF line end is added here and nowhere else.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform.h"

namespace scenery {

class OutputFile {
 public:
  static constexpr std::size_t kBufferSize = 32768;

  OutputFile();
  // Writes out what is still buffered; a failure here goes unreported, so
  // callers close their files.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or empties the file of the whole name; false when it cannot be
  // created.
  bool Create(std::string_view path);
  // Writes into `file`, opened for writing by the platform layer (a file made
  // afresh, say), from now on under `name`; false when there is none.
  bool Adopt(platform::FileHandle file, std::string_view name);
  // Flushes, closes and reopens the file for appending; false on failure.
  bool ReopenForAppend();
  // Flushes and closes. A failed flush throws FileWriteError; false when only
  // the close itself fails.
  bool Close();
  bool IsOpen() const { return file_ != platform::kNoFile; }
  const std::string& Name() const { return name_; }

  // Writes the pieces one after another, then CR LF. Throws FileWriteError.
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    (Write(std::string_view(pieces)), ...);
    EndLine();
  }
  void Write(std::string_view piece) {
    if (piece.size() <= kBufferSize - used_) {
      if (!piece.empty()) std::memcpy(buffer_.get() + used_, piece.data(), piece.size());
      used_ += piece.size();
    } else {
      WriteThrough(piece);
    }
  }
  void EndLine() { Write("\r\n"); }
  // Pushes the buffered text to the file; throws FileWriteError on failure.
  void Flush();

  // Writes out the buffers of every open output file. It runs when the
  // program exits, so that an error ending the run keeps what was written.
  static void FlushAllAtExit();

 private:
  void WriteThrough(std::string_view piece);
  void Release();
  void CloseDescriptor();

  platform::FileHandle file_ = platform::kNoFile;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  OutputFile* nextOpen_ = nullptr;  // the list of open files for FlushAllAtExit
};

}  // namespace scenery
