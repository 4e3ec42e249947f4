// LineReader: buffered sequential reading of a text file line by line, with the
// input line rules of every file the programs read (configuration, drawing,
// header and footer): CR LF, a lone CR and a lone LF each end a line, a Ctrl-Z
// ends the file, and only the first 255 characters of a line are kept. The
// file is read at offsets only, so that a second reader of the same open
// file (OpenPart) may read beside it in another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "aligned_bytes.h"
#include "line_scan.h"
#include "line_window.h"
#include "platform.h"
#include "short_text.h"
#include "text_helpers.h"

namespace scenery {

// A word that a reader serving several scans at once looks for. The reader
// remembers, for its current buffer, where the next line that may hold the
// word starts, so that no part of the buffer is searched twice.
class LineSearch {
 public:
  LineSearch(std::string_view word, WordPlace place) : word_(word), place_(place) {}
  std::string_view Word() const { return word_; }
  WordPlace Place() const { return place_; }

 private:
  friend class LineReader;
  std::string_view word_;
  WordPlace place_;
  std::uint64_t fill_ = ~std::uint64_t{0};  // the buffer the position below belongs to
  std::size_t candidate_ = 0;               // start of the next line that may hold the word
};

class LineReader {
 public:
  static constexpr std::size_t kBufferSize = 131072;

  LineReader();
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens (or reopens, from its first line) the file of the whole name;
  // false when it cannot be opened.
  bool Open(std::string_view path);
  // Reads the file `whole` has open from `offset`, the start of a line, on to
  // its end; the file stays `whole`'s, and lines are numbered from `offset`.
  // For a thread of its own: `whole` may read at the same time.
  void OpenPart(const LineReader& whole, std::uint64_t offset);
  void Close();
  bool IsOpen() const { return file_ != platform::kNoFile; }
  const std::string& FileName() const { return fileName_; }
  platform::FileHandle File() const { return file_; }
  // The file offset of the next byte to read.
  std::uint64_t Position() const { return bufferOffset_ + begin_; }

  // Reads no byte at or after `offset`: there the file seems to end, until
  // ReadPastStop. A line that would cross the stop, or a CR just before it
  // whose LF may follow, lifts the stop instead. False, with no stop, when
  // the reader is past `offset` already.
  bool StopAt(std::uint64_t offset);
  void ReadPastStop() { stop_ = kNoStop; }
  // At the stop, between two lines, with no Ctrl-Z before it.
  bool AtStop() const {
    return stop_ != kNoStop && fileOffset_ == stop_ && begin_ == end_ && !endOfFile_ &&
           !pendingLineFeed_;
  }

  // True when nothing is left to read: the physical end or a Ctrl-Z.
  bool AtEnd();
  // Reads the next line (at most 255 characters; the view stays valid until
  // the next read). Returns false, with an empty line, at the end of the file.
  // Throws FileReadError when the file cannot be read.
  bool ReadLine(std::string_view& line);
  // Whether the line ReadLine gave last was longer than 255 characters and
  // lost its end: a file name on it is not whole.
  bool LastLineCut() const { return lastLineCut_; }
  // Skips `count` lines; false when the file ended before all were read.
  bool SkipLines(int count);

  // Reads lines until one that holds `word` at its start or anywhere (in its
  // first 255 characters), exactly as reading them one by one and testing each
  // would; false, with an empty line, when the file ends first. Lines that
  // cannot hold the word are passed over in bulk, only counted.
  bool ReadLineWith(std::string_view word, WordPlace place, std::string_view& line);
  // Number of lines read so far; the line just read has this number. After
  // lines were passed over in bulk, the line ends since the last call are
  // counted: asked once per selected entity, a scan counts each byte once.
  std::uint64_t LineNumber() const;

  // The whole lines ahead in the buffer that hold none of the searched words:
  // up to the start of the first line that may hold one, or of the first line
  // not wholly in the buffer (and the whole lines after it). Empty when the
  // next line is for ReadLine.
  LineWindow ClearLines(std::span<LineSearch* const> searches);
  // Moves the reading position to `position`, a line start in the window
  // ClearLines gave last; the lines passed count as read.
  void TakeWindow(const char* position);

 private:
  static constexpr std::uint64_t kNoStop = ~std::uint64_t{0};

  // `insideLine`: a line read so far goes on in the next bytes.
  bool Fill(bool insideLine = false);
  void Start(std::uint64_t offset);
  void SkipToCandidate(std::string_view word, WordPlace place);
  std::size_t NextCandidate(std::string_view word, WordPlace place, std::size_t limit) const;
  std::size_t WholeLinesEnd();
  void PassOver(std::size_t newBegin);

  platform::FileHandle file_ = platform::kNoFile;
  bool ownsFile_ = true;
  std::string fileName_;
  AlignedBytes buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t ctrlZ_ = 0;           // first Ctrl-Z in the buffer, or end_ when none
  bool endOfFile_ = false;          // physical end reached or Ctrl-Z seen
  bool pendingLineFeed_ = false;    // a CR ended the last line at the buffer's end
  std::uint64_t lineNumber_ = 0;    // lines read one by one
  std::uint64_t bufferOffset_ = 0;  // file offset of the buffer's first byte
  std::uint64_t fileOffset_ = 0;    // file offset after the buffer's last byte
  std::uint64_t stop_ = kNoStop;
  bool passedOver_ = false;         // some lines were passed over uncounted
  std::uint64_t unendedLines_ = 0;  // lines ended by Ctrl-Z or the end of the file
  ShortText spill_;                 // a line that crosses the end of the buffer
  bool lastLineCut_ = false;
  std::uint64_t fills_ = 0;  // buffers read, which name the searches' findings
  std::uint64_t wholeLinesFill_ = ~std::uint64_t{0};
  std::size_t wholeLinesEnd_ = 0;  // where the last whole line of that buffer ends
  // How far LineNumber counted the line ends, once lines were passed over.
  mutable std::uint64_t countedOffset_ = 0;
  mutable std::uint64_t countedLineEnds_ = 0;
  mutable bool countedAfterReturn_ = false;  // a CR stands just before countedOffset_
  mutable AlignedBytes countChunk_;          // for bytes no longer in the buffer
};

}  // namespace scenery
