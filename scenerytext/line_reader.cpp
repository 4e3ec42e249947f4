#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "file_errors.h"
#include "line_scan.h"
#include "text_helpers.h"

namespace scenery {

namespace {

constexpr char kCtrlZ = 26;

}  // namespace

// The bytes after the buffer let a window's line ends be looked for 64 bytes
// at a time up to its very end.
LineReader::LineReader() : buffer_(kBufferSize + WindowLines::kSlack) {}

LineReader::~LineReader() {
  Close();
}

bool LineReader::Open(std::string_view path) {
  std::string name(path);  // `path` may be our own file name
  Close();
  // Only a regular file can be read to its end and read again: a folder, a
  // device such as /dev/zero or a pipe is refused like a missing file.
  platform::FileHandle file = platform::OpenForReading(name);
  if (file == platform::kNoFile) return false;
  if (!platform::IsRegularFile(file)) {
    platform::Close(file);
    return false;
  }
  file_ = file;
  ownsFile_ = true;
  fileName_ = std::move(name);
  Start(0);
  return true;
}

void LineReader::OpenPart(const LineReader& whole, std::uint64_t offset) {
  Close();
  file_ = whole.file_;
  ownsFile_ = false;
  fileName_ = whole.fileName_;
  Start(offset);
}

void LineReader::Start(std::uint64_t offset) {
  begin_ = end_ = 0;
  endOfFile_ = false;
  pendingLineFeed_ = false;
  lineNumber_ = 0;
  bufferOffset_ = fileOffset_ = offset;
  stop_ = kNoStop;
  passedOver_ = false;
  unendedLines_ = 0;
  lastLineCut_ = false;
  wholeLinesFill_ = ~std::uint64_t{0};
  countedOffset_ = offset;
  countedLineEnds_ = 0;
  countedAfterReturn_ = false;
}

void LineReader::Close() {
  if (IsOpen() && ownsFile_) platform::Close(file_);
  file_ = platform::kNoFile;
  begin_ = end_ = 0;
  endOfFile_ = true;
}

bool LineReader::Fill(bool insideLine) {
  if (endOfFile_ || !IsOpen()) return false;
  std::size_t wanted = kBufferSize;
  if (fileOffset_ >= stop_) {
    if (!insideLine && !pendingLineFeed_) return false;
    stop_ = kNoStop;
  } else if (stop_ - fileOffset_ < wanted) {
    wanted = static_cast<std::size_t>(stop_ - fileOffset_);
  }
  std::int64_t got = platform::ReadAt(file_, buffer_.get(), wanted, fileOffset_);
  if (got < 0) throw FileReadError(fileName_);
  begin_ = 0;
  end_ = static_cast<std::size_t>(got);
  ++fills_;
  bufferOffset_ = fileOffset_;
  fileOffset_ += end_;
  const void* ctrlZ = std::memchr(buffer_.get(), kCtrlZ, end_);
  ctrlZ_ = ctrlZ != nullptr
               ? static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.get())
               : end_;
  if (got == 0) endOfFile_ = true;
  return got > 0;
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
      end_ = begin_;
      return true;
    }
    return false;
  }
}

bool LineReader::ReadLine(std::string_view& line) {
  bool spilled = false;
  std::size_t spilledLength = 0;  // of the line's pieces before the last
  for (;;) {
    if (begin_ == end_ && !Fill(spilled)) break;
    if (pendingLineFeed_) {
      // The CR that ended the previous line was the last byte of the buffer.
      pendingLineFeed_ = false;
      if (buffer_[begin_] == '\n') {
        ++begin_;
        continue;
      }
    }
    const char* start = buffer_.get() + begin_;
    const char* stop = buffer_.get() + end_;
    // No Ctrl-Z lies before the first one of the buffer.
    const char* p = FindLineBreak(start, buffer_.get() + (ctrlZ_ < end_ ? ctrlZ_ : end_));
    std::string_view piece(start, static_cast<std::size_t>(p - start));
    if (p == stop) {
      // The line goes on in the next buffer: keep what fits and read on.
      if (!spilled) spill_.Clear();
      spill_.Append(piece);
      spilledLength += piece.size();
      spilled = true;
      begin_ = end_;
      continue;
    }
    char ending = *p;
    begin_ = static_cast<std::size_t>(p - buffer_.get()) + 1;
    if (ending == kCtrlZ) {
      endOfFile_ = true;
      end_ = begin_;
      if (piece.empty() && !spilled) break;
      ++unendedLines_;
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
      lastLineCut_ = spilledLength + piece.size() > ShortText::kCapacity;
    } else {
      line = piece.substr(0, ShortText::kCapacity);
      lastLineCut_ = piece.size() > ShortText::kCapacity;
    }
    ++lineNumber_;
    return true;
  }
  if (spilled) {
    // The last line of the file has no line end.
    line = spill_.view();
    lastLineCut_ = spilledLength > ShortText::kCapacity;
    ++lineNumber_;
    ++unendedLines_;
    return true;
  }
  line = {};
  lastLineCut_ = false;
  return false;
}

bool LineReader::StopAt(std::uint64_t offset) {
  if (offset < Position()) return false;
  if (offset < fileOffset_) {
    // The buffer holds bytes from the stop on: they are given up.
    end_ = static_cast<std::size_t>(offset - bufferOffset_);
    ctrlZ_ = std::min(ctrlZ_, end_);
    fileOffset_ = offset;
    ++fills_;  // what the searches found in the buffer may lie past its new end
  }
  stop_ = offset;
  return true;
}

bool LineReader::SkipLines(int count) {
  while (count > 0) {
    // Whole lines inside the buffer are passed over here; a line that
    // crosses its end, meets a Ctrl-Z or follows a pending CR is read.
    if (!pendingLineFeed_ && begin_ < end_) {
      const char* p = buffer_.get() + begin_;
      const char* stop = buffer_.get() + (ctrlZ_ < end_ ? ctrlZ_ : end_);
      const char* bufferEnd = buffer_.get() + end_;
      p = SkipLineEndsInBlocks(p, stop, count, lineNumber_);
      while (count > 0) {
        const char* q = FindLineBreak(p, stop);
        if (q == stop) break;
        if (*q == '\r') {
          if (q + 1 == bufferEnd) {
            pendingLineFeed_ = true;
          } else if (q[1] == '\n') {
            ++q;
          }
        }
        p = q + 1;
        --count;
        ++lineNumber_;
        if (pendingLineFeed_) break;
      }
      begin_ = static_cast<std::size_t>(p - buffer_.get());
      if (count == 0) return true;
    }
    std::string_view ignored;
    if (!ReadLine(ignored)) return false;
    --count;
  }
  return true;
}

}  // namespace scenery
