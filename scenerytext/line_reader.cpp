#include "line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_errors.h"

namespace scenery {

namespace {

constexpr char kCtrlZ = 26;

// The path as a NUL-terminated string; names are short texts.
struct CPath {
  explicit CPath(std::string_view path) {
    std::size_t length = path.size() < sizeof text - 1 ? path.size() : sizeof text - 1;
    path.copy(text, length);
    text[length] = '\0';
  }
  char text[ShortText::kCapacity + 1];
};

bool EndsLine(unsigned char c) {
  return c <= kCtrlZ && (c == '\n' || c == '\r' || c == kCtrlZ);
}

}  // namespace

LineReader::LineReader() : buffer_(new char[kBufferSize]) {}

LineReader::~LineReader() {
  Close();
  delete[] buffer_;
}

bool LineReader::Open(std::string_view path) {
  ShortText name(path);  // `path` may be our own file name
  Close();
  CPath cPath(name);
  int fd = ::open(cPath.text, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  fileName_ = name;
  begin_ = end_ = 0;
  endOfFile_ = false;
  pendingLineFeed_ = false;
  lineNumber_ = 0;
  return true;
}

bool LineReader::IsSameFileAs(std::string_view path) const {
  struct stat open {};
  struct stat named {};
  CPath cPath(path);
  return fd_ >= 0 && fstat(fd_, &open) == 0 && ::stat(cPath.text, &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void LineReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  begin_ = end_ = 0;
  endOfFile_ = true;
}

bool LineReader::Fill() {
  if (endOfFile_ || fd_ < 0) return false;
  for (;;) {
    ssize_t got = ::read(fd_, buffer_, kBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileReadError(fileName_);
    begin_ = 0;
    end_ = static_cast<std::size_t>(got);
    if (got == 0) endOfFile_ = true;
    return got > 0;
  }
}

bool LineReader::AtEnd() {
  for (;;) {
    if (begin_ == end_ && !Fill()) return true;
    if (pendingLineFeed_) {
      pendingLineFeed_ = false;
      if (buffer_[begin_] == '\n') {
        ++begin_;
        continue;
      }
    }
    if (buffer_[begin_] == kCtrlZ) {
      endOfFile_ = true;
      begin_ = end_ = 0;
      return true;
    }
    return false;
  }
}

bool LineReader::ReadLine(std::string_view& line) {
  bool spilled = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) break;
    if (pendingLineFeed_) {
      // The CR that ended the previous line was the last byte of the buffer.
      pendingLineFeed_ = false;
      if (buffer_[begin_] == '\n') {
        ++begin_;
        continue;
      }
    }
    const char* start = buffer_ + begin_;
    const char* stop = buffer_ + end_;
    const char* p = start;
    while (p < stop && !EndsLine(static_cast<unsigned char>(*p))) ++p;
    std::string_view piece(start, static_cast<std::size_t>(p - start));
    if (p == stop) {
      // The line goes on in the next buffer: keep what fits and read on.
      if (!spilled) spill_.Clear();
      spill_.Append(piece);
      spilled = true;
      begin_ = end_;
      continue;
    }
    char ending = *p;
    begin_ = static_cast<std::size_t>(p - buffer_) + 1;
    if (ending == kCtrlZ) {
      endOfFile_ = true;
      begin_ = end_ = 0;
      if (piece.empty() && !spilled) break;
    } else if (ending == '\r') {
      if (begin_ < end_) {
        if (buffer_[begin_] == '\n') ++begin_;
      } else {
        pendingLineFeed_ = true;
      }
    }
    if (spilled) {
      spill_.Append(piece);
      line = spill_.view();
    } else {
      line = piece.substr(0, ShortText::kCapacity);
    }
    ++lineNumber_;
    return true;
  }
  if (spilled) {
    // The last line of the file has no line end.
    line = spill_.view();
    ++lineNumber_;
    return true;
  }
  line = {};
  return false;
}

bool LineReader::SkipLines(int count) {
  std::string_view ignored;
  for (; count > 0; --count) {
    if (!ReadLine(ignored)) return false;
  }
  return true;
}

}  // namespace scenery
