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
    if (platform::WriteAll(file->file_, file->buffer_.get(), file->used_)) file->used_ = 0;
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
  if (!IsOpen()) return false;
  AddOpen(this, nextOpen_);
  return true;
}

// Writes out and closes the file open before, its failures unreported.
void OutputFile::Release() {
  if (IsOpen()) {
    platform::WriteAll(file_, buffer_.get(), used_);
    CloseDescriptor();
  }
  used_ = 0;
}

bool OutputFile::ReopenForAppend() {
  Flush();
  CloseDescriptor();
  file_ = platform::OpenForWriting(name_, platform::WriteMode::Append);
  if (!IsOpen()) return false;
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
  std::size_t written = 0;
  if (platform::WriteAll(file_, data, size, &written)) return true;
  if (!makeRoom_) return false;
  std::function<bool()> makeRoom = std::move(makeRoom_);
  makeRoom_ = nullptr;
  return makeRoom() && platform::WriteAll(file_, data + written, size - written);
}

void OutputFile::Flush() {
  if (!IsOpen()) throw FileWriteError(name_);
  bool written = Push(buffer_.get(), used_);
  used_ = 0;
  if (!written) throw FileWriteError(name_);
}

// What fills the buffer is read into it and written whole; the whole buffers
// after that are copied inside the system, and the last bytes wait in the
// buffer like any last line: a write that fails fails where, and as, it
// would have when the text was written here.
void OutputFile::Append(OutputFile& other) {
  other.Flush();
  const std::int64_t size = platform::SizeOf(other.file_);
  if (size < 0) throw FileReadError(other.name_);
  const auto total = static_cast<std::uint64_t>(size);
  std::uint64_t done = 0;
  const auto take = [&](std::uint64_t count) {
    while (count > 0) {
      const std::int64_t got = platform::ReadAt(other.file_, buffer_.get() + used_,
                                                static_cast<std::size_t>(count), done);
      if (got <= 0) throw FileReadError(other.name_);
      used_ += static_cast<std::size_t>(got);
      done += static_cast<std::uint64_t>(got);
      count -= static_cast<std::uint64_t>(got);
    }
  };
  const std::size_t room = kBufferSize - used_;
  if (total <= room) {
    take(total);
    return;
  }
  take(room);
  Flush();
  const std::uint64_t wholeBuffers = (total - done) / kBufferSize * kBufferSize;
  switch (platform::CopyInto(file_, other.file_, done, wholeBuffers)) {
    case platform::Copied::All:
      break;
    case platform::Copied::ReadFailed:
      throw FileReadError(other.name_);
    case platform::Copied::WriteFailed:
      throw FileWriteError(name_);
  }
  done += wholeBuffers;
  take(total - done);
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
