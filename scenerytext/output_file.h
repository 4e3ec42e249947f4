// OutputFile: an output text file written sequentially through a 32 KB buffer,
// in whole buffers: only the last bytes, at the close (or at a flush), are
// written as a shorter piece, wherever the lines happen to end.
// Every line is written by one Line() call whose arguments are the pieces of
// the line in order, texts and numbers; the CR LF line end is added
// here and nowhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "number_column.h"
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
  // How many bytes of text the file holds so far, written or waiting.
  std::uint64_t Position() const { return written_ + used_; }

  // Writes the pieces one after another, then CR LF. A piece is a text, a
  // number column or a plain whole number. Throws FileWriteError.
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    // A line that surely fits goes in at one cursor, with one test of room.
    const std::size_t most = (MostBytes(pieces) + ... + std::size_t{2});
    if (most <= kBufferSize - used_) {
      char* cursor = buffer_.get() + used_;
      ((cursor = Emit(cursor, pieces)), ...);
      cursor[0] = '\r';
      cursor[1] = '\n';
      used_ = static_cast<std::size_t>(cursor + 2 - buffer_.get());
      return;
    }
    (Put(pieces), ...);
    EndLine();
  }
  // A number column goes straight into the buffer where it surely fits.
  void Put(const NumberColumn& column) {
    if (kBufferSize - used_ >= kLongestNumberColumn) {
      used_ = static_cast<std::size_t>(WriteNumberColumn(buffer_.get() + used_, column) -
                                       buffer_.get());
      return;
    }
    char text[kLongestNumberColumn];
    Write(std::string_view(text, static_cast<std::size_t>(WriteNumberColumn(text, column) - text)));
  }
  void Put(PlainWhole number) {
    if (kBufferSize - used_ >= kLongestPlainWhole) {
      used_ =
          static_cast<std::size_t>(WritePlainWhole(buffer_.get() + used_, number) - buffer_.get());
      return;
    }
    char text[kLongestPlainWhole];
    Write(std::string_view(text, static_cast<std::size_t>(WritePlainWhole(text, number) - text)));
  }
  // A literal, whose length is known when the program is built: the
  // statements' fixed pieces are copied without a call.
  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    if (N - 1 <= kBufferSize - used_) {
      std::memcpy(buffer_.get() + used_, literal, N - 1);
      used_ += N - 1;
    } else {
      WriteThrough(std::string_view(literal, N - 1));
    }
  }
  template <typename Text>
  void Put(const Text& text) {
    Write(std::string_view(text));
  }
  void Write(std::string_view piece) {
    if (piece.size() <= kBufferSize - used_) {
      if (!piece.empty()) std::memcpy(buffer_.get() + used_, piece.data(), piece.size());
      used_ += piece.size();
    } else {
      WriteThrough(piece);
    }
  }
  void EndLine() { Put("\r\n"); }

 private:
  // What a piece may take in the buffer, and writing it at `out`.
  template <std::size_t N>
  static constexpr std::size_t MostBytes(const char (&)[N]) {
    return N - 1;
  }
  static constexpr std::size_t MostBytes(const NumberColumn&) { return kLongestNumberColumn; }
  static constexpr std::size_t MostBytes(PlainWhole) { return kLongestPlainWhole; }
  template <typename Text>
  static std::size_t MostBytes(const Text& text) {
    return std::string_view(text).size();
  }
  template <std::size_t N>
  static char* Emit(char* out, const char (&literal)[N]) {
    std::memcpy(out, literal, N - 1);
    return out + N - 1;
  }
  static char* Emit(char* out, const NumberColumn& column) {
    return WriteNumberColumn(out, column);
  }
  static char* Emit(char* out, PlainWhole number) { return WritePlainWhole(out, number); }
  template <typename Text>
  static char* Emit(char* out, const Text& text) {
    const std::string_view piece(text);
    if (!piece.empty()) std::memcpy(out, piece.data(), piece.size());
    return out + piece.size();
  }

 public:
  // Pushes the buffered text to the file; throws FileWriteError on failure.
  void Flush();
  // Called once when the file takes no more: true when it made room, and
  // the rest is written again.
  void WhenFull(std::function<bool()> makeRoom) { makeRoom_ = std::move(makeRoom); }
  // A later part of `whole`, for another thread to write into whole's file
  // through a handle of its own, from the byte StartPartAt gives on: every
  // buffer of it that is whole in whole's buffers is written where it goes
  // as soon as it is full; its first bytes, up to the first buffer's end, and
  // its last bytes wait for TakePart. Until StartPartAt it writes nothing
  // (FileWriteError once its buffer is full). It is never written at exit,
  // nor when it is destroyed. False when the system gives no second handle.
  bool BecomePartOf(const OutputFile& whole);
  void StartPartAt(std::uint64_t offset);
  // Writes the buffer when it is full, as the next line would.
  void FlushIfFull();
  // The part came to its end and this file's text, its full buffer written,
  // has just reached the part's first byte: the buffer they share is
  // written, and this file goes on after the part, its last bytes waiting
  // here. False when the part does not start here or the shared buffer
  // cannot be written, the file then cut back to the bytes this one wrote.
  bool TakePart(OutputFile& part);
  // Drops whatever the file holds past the bytes this one has written: the
  // buffers of a part given up.
  void CutBackToWritten();

  // Writes out the buffers of every open output file. It runs when the
  // program exits, so that an error ending the run keeps what was written.
  static void FlushAllAtExit();

 private:
  void WriteThrough(std::string_view piece);
  bool Push(const char* data, std::size_t size);
  void Release();
  void CloseDescriptor();

  platform::FileHandle file_ = platform::kNoFile;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;  // bytes of the file before the buffer's first
  // A part's: its first byte, and its first bytes once its first buffer
  // filled, which wait for TakePart.
  static constexpr std::uint64_t kNoPartStart = ~std::uint64_t{0};
  bool part_ = false;
  std::uint64_t partStart_ = kNoPartStart;
  std::unique_ptr<char[]> head_;
  std::size_t headSize_ = 0;
  OutputFile* nextOpen_ = nullptr;  // the list of open files for FlushAllAtExit
  std::function<bool()> makeRoom_;
};

}  // namespace scenery
