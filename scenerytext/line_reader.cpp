#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "file_errors.h"
#include "line_scan.h"
#include "text_helpers.h"

namespace scenery {

namespace {

constexpr char kCtrlZ = 26;

}  // namespace

// The bytes after the buffer let a window's line ends be looked for 64 bytes
// at a time up to its very end.
LineReader::LineReader() : buffer_(std::make_unique<char[]>(kBufferSize + WindowLines::kSlack)) {}

LineReader::~LineReader() {
  Close();
}

bool LineReader::Open(std::string_view path) {
  ShortText name(path);  // `path` may be our own file name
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
  fileName_ = name;
  begin_ = end_ = 0;
  endOfFile_ = false;
  pendingLineFeed_ = false;
  lineNumber_ = 0;
  bufferOffset_ = fileOffset_ = 0;
  passedOver_ = false;
  unendedLines_ = 0;
  wholeLinesFill_ = ~std::uint64_t{0};
  countedTo_ = countedLineEnds_ = 0;
  countedLastWasReturn_ = false;
  return true;
}

void LineReader::Close() {
  if (IsOpen()) platform::Close(file_);
  file_ = platform::kNoFile;
  begin_ = end_ = 0;
  endOfFile_ = true;
}

bool LineReader::Fill() {
  if (endOfFile_ || !IsOpen()) return false;
  std::int64_t got = platform::Read(file_, buffer_.get(), kBufferSize);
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
    const char* start = buffer_.get() + begin_;
    const char* stop = buffer_.get() + end_;
    // No Ctrl-Z lies before the first one of the buffer.
    const char* p = FindLineBreak(start, buffer_.get() + (ctrlZ_ < end_ ? ctrlZ_ : end_));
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
    ++unendedLines_;
    return true;
  }
  line = {};
  return false;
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

namespace scenery {

bool LineReader::ReadLineWith(std::string_view word, WordPlace place, std::string_view& line) {
  for (;;) {
    SkipToCandidate(word, place);
    if (!ReadLine(line)) return false;
    if (HoldsWord(line, word, place)) return true;
  }
}

// Moves over the whole lines in the buffer that cannot hold `word`, up to the
// first line that may, or up to the last line that ends in the buffer. Lines
// that cross the buffer's end or meet a Ctrl-Z are left to ReadLine, and so
// are all lines while the LF of a CR LF may still be pending.
void LineReader::SkipToCandidate(std::string_view word, WordPlace place) {
  if (pendingLineFeed_ || begin_ >= end_ || word.empty()) return;
  const std::size_t limit = ctrlZ_ < end_ ? ctrlZ_ : end_;
  std::size_t candidate = NextCandidate(word, place, limit);
  if (candidate < limit) {
    PassOver(candidate);
    return;
  }
  // No line in the buffer holds the word: pass over every line that ends here.
  std::size_t lastEnd = limit;
  while (lastEnd > begin_ && !IsLineBreak(buffer_[lastEnd - 1])) --lastEnd;
  if (lastEnd == begin_) return;
  PassOver(lastEnd);
  if (buffer_[lastEnd - 1] == '\r' && lastEnd == end_) pendingLineFeed_ = true;
}

// The start of the first line from the reading position that may hold the
// word (in its first 255 characters), or `limit` when no line before it does.
std::size_t LineReader::NextCandidate(std::string_view word, WordPlace place,
                                      std::size_t limit) const {
  std::size_t search = begin_;
  while (search < limit) {
    // The first letter of a word that starts a line (LINE) also stands
    // inside many lines (POLYLINE, layer names): both of its ends are looked
    // for. A word looked for anywhere is rare, found fastest by memchr.
    const char* found = place == WordPlace::AtStart
                            ? FindWordEnds(buffer_.get() + search, buffer_.get() + limit, word)
                            : FindFirstLetter(buffer_.get() + search, buffer_.get() + limit, word);
    if (found == nullptr) break;
    std::size_t position = static_cast<std::size_t>(found - buffer_.get());
    if (SameText(std::string_view(buffer_.get() + position, word.size()), word)) {
      // Find the start of the line, looking back no further than a kept line.
      std::size_t lineStart = position;
      std::size_t lookBack = place == WordPlace::AtStart ? 0 : ShortText::kCapacity;
      while (lineStart > begin_ && !IsLineBreak(buffer_[lineStart - 1]) &&
             position - lineStart < lookBack) {
        --lineStart;
      }
      bool atLineStart = lineStart == begin_ || IsLineBreak(buffer_[lineStart - 1]);
      if (atLineStart && position + word.size() - lineStart <= ShortText::kCapacity) {
        return lineStart;
      }
    }
    search = position + 1;
  }
  return limit;
}

// Where the last line that surely ends in the buffer ends: a CR as the
// buffer's last byte may be the first half of a CR LF.
std::size_t LineReader::WholeLinesEnd() {
  if (wholeLinesFill_ != fills_) {
    std::size_t end = ctrlZ_ < end_ ? ctrlZ_ : end_;
    if (end == end_ && end > 0 && buffer_[end - 1] == '\r') --end;
    while (end > 0 && !IsLineBreak(buffer_[end - 1])) --end;
    wholeLinesEnd_ = end;
    wholeLinesFill_ = fills_;
  }
  return wholeLinesEnd_;
}

LineWindow LineReader::ClearLines(std::span<LineSearch* const> searches) {
  const char* position = buffer_.get() + begin_;
  if (pendingLineFeed_ || begin_ >= end_ || !IsOpen()) return {position, position, position};
  const std::size_t whole = WholeLinesEnd();
  if (whole <= begin_) return {position, position, position};
  std::size_t fence = whole;
  const std::size_t limit = ctrlZ_ < end_ ? ctrlZ_ : end_;
  for (LineSearch* search : searches) {
    if (search->fill_ != fills_ || search->candidate_ < begin_) {
      search->candidate_ = NextCandidate(search->word_, search->place_, limit);
      search->fill_ = fills_;
    }
    if (search->candidate_ < fence) fence = search->candidate_;
  }
  return {position, buffer_.get() + fence, buffer_.get() + whole};
}

void LineReader::TakeWindow(const char* position) {
  PassOver(static_cast<std::size_t>(position - buffer_.get()));
}

void LineReader::PassOver(std::size_t newBegin) {
  begin_ = newBegin;
  passedOver_ = true;
}

std::uint64_t LineReader::LineNumber() const {
  if (!passedOver_) return lineNumber_;
  // Lines passed over in bulk were not counted: count the line ends before
  // the reading position in the file itself, on from where the last count
  // stopped. Only error messages ask.
  const std::uint64_t position = bufferOffset_ + begin_;
  if (position < countedTo_) {
    countedTo_ = countedLineEnds_ = 0;
    countedLastWasReturn_ = false;
  }
  auto chunk = std::make_unique_for_overwrite<char[]>(kBufferSize);
  while (countedTo_ < position) {
    std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, position - countedTo_));
    std::int64_t got = platform::ReadAt(file_, chunk.get(), wanted, countedTo_);
    if (got <= 0) return lineNumber_;  // not readable again: the lines read one by one
    std::size_t size = static_cast<std::size_t>(got);
    countedLineEnds_ += CountLineEnds(chunk.get(), chunk.get() + size);
    if (countedLastWasReturn_ && chunk[0] == '\n')
      --countedLineEnds_;  // a CR LF split between chunks
    countedLastWasReturn_ = chunk[size - 1] == '\r';
    countedTo_ += size;
  }
  return countedLineEnds_ + unendedLines_;
}

}  // namespace scenery
