// LineReader's reading on to the lines that may hold a word: the searches of
// one word and of several at once, the windows of whole lines between them,
// and the line number counted from the file after lines passed in bulk.
#include <algorithm>
#include <memory>

#include "line_reader.h"
#include "line_scan.h"
#include "text_helpers.h"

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
  // the reading position, on from where the last call stopped, in the buffer
  // where it still holds them and in the file before it.
  const std::uint64_t position = bufferOffset_ + begin_;
  if (position < countedOffset_) {
    countedOffset_ = countedLineEnds_ = 0;
    countedAfterReturn_ = false;
  }
  while (countedOffset_ < position) {
    const char* chunk = nullptr;
    std::size_t size = 0;
    if (countedOffset_ >= bufferOffset_) {
      chunk = buffer_.get() + (countedOffset_ - bufferOffset_);
      size = static_cast<std::size_t>(position - countedOffset_);
    } else {
      if (!countChunk_) countChunk_ = AlignedBytes(kBufferSize);
      const std::size_t wanted = static_cast<std::size_t>(
          std::min<std::uint64_t>(kBufferSize, bufferOffset_ - countedOffset_));
      const std::int64_t got = platform::ReadAt(file_, countChunk_.get(), wanted, countedOffset_);
      if (got <= 0) return lineNumber_;  // not readable again: the lines read one by one
      chunk = countChunk_.get();
      size = static_cast<std::size_t>(got);
    }
    countedLineEnds_ += CountLineEnds(chunk, chunk + size);
    if (countedAfterReturn_ && chunk[0] == '\n') --countedLineEnds_;  // a CR LF split in two
    countedAfterReturn_ = chunk[size - 1] == '\r';
    countedOffset_ += size;
  }
  return countedLineEnds_ + unendedLines_;
}

}  // namespace scenery
