// Byte scans of a buffer of text lines: line breaks, line ends counted, lines
// skipped and the possible places of a word. They look at sixteen or 64 bytes
// at a time where the machine allows, so that the drawing reader keeps pace
// with the disk cache.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace scenery {

inline bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Line ends in [first, last), where `last` starts a line or ends the buffer:
// every LF, and every CR not followed by a LF.
std::uint64_t CountLineEnds(const char* first, const char* last);

// The first CR or LF in [p, stop), or stop. It runs once a line, so it is in
// line; lines are short, so the bytes are looked at sixteen at a time from the
// first.
inline const char* FindLineBreak(const char* p, const char* stop) {
#if defined(__SSE2__) && defined(__x86_64__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  for (; stop - p >= 16; p += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int breaks = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)));
    if (breaks != 0) return p + std::countr_zero(static_cast<unsigned>(breaks));
  }
#endif
  while (p < stop && !IsLineBreak(*p)) ++p;
  return p;
}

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
inline const char* FindFirstLetter(const char* p, const char* stop, std::string_view word) {
  if (static_cast<std::size_t>(stop - p) < word.size()) return nullptr;
  const char* lastStart = stop - word.size();
  auto* found = static_cast<const char*>(
      std::memchr(p, word.front(), static_cast<std::size_t>(lastStart - p) + 1));
  return found;
}

}  // namespace scenery
