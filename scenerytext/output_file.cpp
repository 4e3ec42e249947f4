#include "output_file.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "file_errors.h"

namespace scenery {

namespace {

OutputFile* openFiles = nullptr;
// Files are opened and closed on several threads at once where a program
// writes several outputs in parallel.
std::mutex openFilesMutex;

void AddOpen(OutputFile* file, OutputFile*& next) {
  static const bool registered = std::atexit(OutputFile::FlushAllAtExit) == 0;
  (void)registered;
  std::lock_guard lock(openFilesMutex);
  next = openFiles;
  openFiles = file;
}

}  // namespace

OutputFile::OutputFile() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

OutputFile::~OutputFile() {
  Release();
}

void OutputFile::FlushAllAtExit() {
  std::lock_guard lock(openFilesMutex);
  for (OutputFile* file = openFiles; file != nullptr; file = file->nextOpen_) {
    if (platform::WriteAll(file->file_, file->buffer_.get(), file->used_)) {
      file->written_ += file->used_;
      file->used_ = 0;
    }
  }
}

bool OutputFile::Create(std::string_view path) {
  std::string name(path);  // `path` may be our own name
  // The file open before may be this one: it is written out before emptied.
  Release();
  return Adopt(platform::OpenForWriting(name, platform::WriteMode::Truncate), name);
}

bool OutputFile::Adopt(platform::FileHandle file, std::string_view name) {
  std::string kept(name);
  Release();
  name_ = std::move(kept);
  file_ = file;
  written_ = 0;
  if (!IsOpen()) return false;
  AddOpen(this, nextOpen_);
  return true;
}

// Writes out and closes the file open before, its failures unreported. A
// part's bytes are never written here: only TakePart makes them the file's.
void OutputFile::Release() {
  if (IsOpen()) {
    if (!part_) platform::WriteAll(file_, buffer_.get(), used_);
    CloseDescriptor();
  }
  used_ = 0;
  written_ = 0;
  part_ = false;
  head_.reset();
  headSize_ = 0;
}

bool OutputFile::ReopenForAppend() {
  Flush();
  CloseDescriptor();
  file_ = platform::OpenForWriting(name_, platform::WriteMode::Append);
  if (!IsOpen()) return false;
  const std::int64_t size = platform::SizeOf(file_);
  written_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
  AddOpen(this, nextOpen_);
  return true;
}

// A piece longer than the room left: what fits fills the buffer, which is
// written whole, and so is every whole buffer of the rest.
void OutputFile::WriteThrough(std::string_view piece) {
  const std::size_t room = kBufferSize - used_;
  if (room > 0) std::memcpy(buffer_.get() + used_, piece.data(), room);
  used_ = kBufferSize;
  piece.remove_prefix(room);
  Flush();
  while (piece.size() >= kBufferSize) {
    if (!Push(piece.data(), kBufferSize)) throw FileWriteError(name_);
    piece.remove_prefix(kBufferSize);
  }
  if (!piece.empty()) std::memcpy(buffer_.get(), piece.data(), piece.size());
  used_ = piece.size();
}

bool OutputFile::Push(const char* data, std::size_t size) {
  if (part_) {
    if (partStart_ == kNoPartStart || !platform::WriteAt(file_, data, size, written_)) {
      return false;
    }
    written_ += size;
    return true;
  }
  std::size_t written = 0;
  const bool all = platform::WriteAll(file_, data, size, &written);
  written_ += written;
  if (all) return true;
  if (!makeRoom_) return false;
  std::function<bool()> makeRoom = std::move(makeRoom_);
  makeRoom_ = nullptr;
  if (!makeRoom()) return false;
  const bool rest = platform::WriteAll(file_, data + written, size - written, &written);
  written_ += written;
  return rest;
}

void OutputFile::Flush() {
  if (!IsOpen()) throw FileWriteError(name_);
  // A part not told where it starts writes nothing.
  if (part_ && partStart_ == kNoPartStart) throw FileWriteError(name_);
  if (part_ && !head_) {
    // The first buffer of a part ends with its first bytes, which share a
    // buffer of the whole file with the bytes before them.
    const auto before = static_cast<std::size_t>(partStart_ - written_);
    headSize_ = used_ - before;
    head_ = std::make_unique_for_overwrite<char[]>(headSize_);
    std::memcpy(head_.get(), buffer_.get() + before, headSize_);
    written_ += used_;
    used_ = 0;
    return;
  }
  bool written = Push(buffer_.get(), used_);
  used_ = 0;
  if (!written) throw FileWriteError(name_);
}

bool OutputFile::BecomePartOf(const OutputFile& whole) {
  Release();
  if (!whole.IsOpen()) return false;
  file_ = platform::OpenAgainForWriting(whole.file_);
  if (!IsOpen()) return false;
  name_ = whole.name_;
  part_ = true;
  partStart_ = kNoPartStart;
  return true;
}

void OutputFile::StartPartAt(std::uint64_t offset) {
  partStart_ = offset;
  written_ = offset / kBufferSize * kBufferSize;
  used_ = static_cast<std::size_t>(offset - written_);
  head_.reset();
  headSize_ = 0;
}

bool OutputFile::TakePart(OutputFile& part) {
  if (!part.part_ || Position() != part.partStart_ || !IsOpen() ||
      written_ != part.partStart_ / kBufferSize * kBufferSize || used_ == kBufferSize) {
    CutBackToWritten();
    return false;
  }
  const std::size_t mine = used_;
  if (!part.head_) {
    // All of the part waits in its buffer, after the room of this file's bytes.
    std::memcpy(buffer_.get() + mine, part.buffer_.get() + mine, part.used_ - mine);
    used_ = part.used_;
    return true;
  }
  std::memcpy(buffer_.get() + mine, part.head_.get(), part.headSize_);
  std::size_t written = 0;
  if (mine + part.headSize_ != kBufferSize ||
      !platform::WriteAll(file_, buffer_.get(), kBufferSize, &written)) {
    // Back to the bytes written before the shared buffer, as if the part
    // had never been written: the buffer is this file's own bytes again.
    used_ = mine;
    CutBackToWritten();
    return false;
  }
  written_ = part.written_;
  std::memcpy(buffer_.get(), part.buffer_.get(), part.used_);
  used_ = part.used_;
  // A failure here leaves the file to end at its next write.
  platform::SetWritePosition(file_, written_);
  return true;
}

void OutputFile::FlushIfFull() {
  if (used_ == kBufferSize) Flush();
}

void OutputFile::CutBackToWritten() {
  if (!IsOpen()) return;
  // A failure leaves the part's bytes past the written ones; writing on
  // writes the same bytes over them.
  platform::CutFile(file_, written_);
  platform::SetWritePosition(file_, written_);
}

bool OutputFile::Close() {
  if (!IsOpen()) return true;
  bool written = Push(buffer_.get(), used_);
  used_ = 0;
  if (!written) {
    CloseDescriptor();
    throw FileWriteError(name_);
  }
  bool closed = platform::Close(file_);
  file_ = platform::kNoFile;
  CloseDescriptor();
  return closed;
}

// Closes the descriptor (if still open) and leaves the list of open files.
void OutputFile::CloseDescriptor() {
  if (IsOpen()) platform::Close(file_);
  file_ = platform::kNoFile;
  std::lock_guard lock(openFilesMutex);
  for (OutputFile** link = &openFiles; *link != nullptr; link = &(*link)->nextOpen_) {
    if (*link == this) {
      *link = nextOpen_;
      break;
    }
  }
  nextOpen_ = nullptr;
}

}  // namespace scenery
