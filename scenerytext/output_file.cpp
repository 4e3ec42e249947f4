#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "file_errors.h"

namespace scenery {

namespace {

OutputFile* openFiles = nullptr;

void AddOpen(OutputFile* file, OutputFile*& next) {
  static const bool registered = std::atexit(OutputFile::FlushAllAtExit) == 0;
  (void)registered;
  next = openFiles;
  openFiles = file;
}

int OpenNamed(const ShortText& name, int flags) {
  char path[ShortText::kCapacity + 1];
  name.view().copy(path, name.size());
  path[name.size()] = '\0';
  for (;;) {
    int fd = ::open(path, flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

}  // namespace

OutputFile::OutputFile() : buffer_(new char[kBufferSize]) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) {
    WriteAll(buffer_, used_);
    CloseDescriptor();
  }
  delete[] buffer_;
}

void OutputFile::FlushAllAtExit() {
  for (OutputFile* file = openFiles; file != nullptr; file = file->nextOpen_) {
    if (file->WriteAll(file->buffer_, file->used_)) file->used_ = 0;
  }
}

bool OutputFile::Create(std::string_view path) {
  ShortText name(path);  // `path` may be our own name
  if (fd_ >= 0) {
    WriteAll(buffer_, used_);
    CloseDescriptor();
  }
  used_ = 0;
  name_ = name;
  fd_ = OpenNamed(name_, O_TRUNC);
  if (fd_ < 0) return false;
  AddOpen(this, nextOpen_);
  return true;
}

bool OutputFile::ReopenForAppend() {
  Flush();
  CloseDescriptor();
  fd_ = OpenNamed(name_, O_APPEND);
  if (fd_ < 0) return false;
  AddOpen(this, nextOpen_);
  return true;
}

void OutputFile::WriteThrough(std::string_view piece) {
  Flush();
  if (piece.size() < kBufferSize) {
    std::memcpy(buffer_, piece.data(), piece.size());
    used_ = piece.size();
  } else if (!WriteAll(piece.data(), piece.size())) {
    throw FileWriteError(name_);
  }
}

bool OutputFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void OutputFile::Flush() {
  if (fd_ < 0) throw FileWriteError(name_);
  bool written = WriteAll(buffer_, used_);
  used_ = 0;
  if (!written) throw FileWriteError(name_);
}

bool OutputFile::Close() {
  if (fd_ < 0) return true;
  bool written = WriteAll(buffer_, used_);
  used_ = 0;
  if (!written) {
    CloseDescriptor();
    throw FileWriteError(name_);
  }
  bool closed = ::close(fd_) == 0;
  fd_ = -1;
  CloseDescriptor();
  return closed;
}

// Closes the descriptor (if still open) and leaves the list of open files.
void OutputFile::CloseDescriptor() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  for (OutputFile** link = &openFiles; *link != nullptr; link = &(*link)->nextOpen_) {
    if (*link == this) {
      *link = nextOpen_;
      break;
    }
  }
  nextOpen_ = nullptr;
}

}  // namespace scenery
