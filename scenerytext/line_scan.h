// Byte scans of a buffer of text lines: line breaks, line ends counted, lines
// skipped and the possible places of a word. They look at sixteen or 64 bytes
// at a time where the machine allows, so that the drawing reader keeps pace
// with the disk cache.
#pragma once

#include <cstdint>
#include <string_view>

namespace scenery {

inline bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Line ends in [first, last), where `last` starts a line or ends the buffer:
// every LF, and every CR not followed by a LF.
std::uint64_t CountLineEnds(const char* first, const char* last);

// The first CR or LF in [p, stop), or stop.
const char* FindLineBreak(const char* p, const char* stop);

// Passes over up to `count` whole lines, 64 bytes at a time, while a block and
// the byte after it lie before `stop`; returns where it stopped, at a line
// start, with `count` lowered and `lineNumber` raised by the lines passed. A CR
// followed by a LF is one line end. What is left is for a line-by-line loop.
const char* SkipLineEndsInBlocks(const char* p, const char* stop, int& count,
                                 std::uint64_t& lineNumber);

// The first place in [p, stop) where the (non-empty) word can stand whole with
// its first and its last character in place, or null.
const char* FindWordEnds(const char* p, const char* stop, std::string_view word);

// The first place in [p, stop) that holds the word's first letter with room
// for the whole word, or null.
const char* FindFirstLetter(const char* p, const char* stop, std::string_view word);

}  // namespace scenery
