/*
 * Scans raw bytes for line ends and for possible word positions, holding no state between calls.
 * On x86-64 each scan compares 16 or 64 bytes at once and turns the matches into counters or bit
 * masks; plain loops finish the tail, or do all the work elsewhere. SkipLineEndsInBlocks has no
 * such loop and leaves the rest to its caller. Bounds are checked before each block because a
 * block also reads the byte after it.
 */
#include "line_scan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace scenery {

std::uint64_t CountLineEnds(const char* first, const char* last) {
  // The final last[-1] needs at least one byte.
  if (first == last) return 0;
  std::uint64_t count = 0;
  const char* p = first;
#if defined(__SSE2__) && defined(__x86_64__)
  // Sixteen bytes a step, each with its successor; byte counters are summed
  // before they can overflow.
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  while (last - p > 16) {
    __m128i counters = _mm_setzero_si128();
    for (int step = 0; step < 255 && last - p > 16; ++step, p += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      __m128i ends = _mm_or_si128(
          _mm_cmpeq_epi8(bytes, lineFeed),
          _mm_andnot_si128(_mm_cmpeq_epi8(next, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)));
      // A match is 0xFF, or -1, so subtracting it adds one; 255 steps are the most a byte counter
      // can hold.
      counters = _mm_sub_epi8(counters, ends);
    }
    __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    count += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; p + 1 < last; ++p) {
    count += static_cast<std::uint64_t>((p[0] == '\n') | ((p[0] == '\r') & (p[1] != '\n')));
  }
  // The last byte has no successor to test, so a final CR counts; LineNumber takes it back if the
  // next chunk opens with LF.
  return count + static_cast<std::uint64_t>(IsLineBreak(last[-1]));
}

#if defined(__SSE2__) && defined(__x86_64__)
namespace {

// One bit for each of the 64 bytes at p that equals `byte`.
std::uint64_t ByteMask(const char* p, char byte) {
  const __m128i wanted = _mm_set1_epi8(byte);
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    mask |= static_cast<std::uint64_t>(bits) << (16 * part);
  }
  return mask;
}

}  // namespace
#endif

// A CR followed by a LF is counted at the LF.
const char* SkipLineEndsInBlocks(const char* p, const char* stop, int& count,
                                 std::uint64_t& lineNumber) {
#if defined(__SSE2__) && defined(__x86_64__)
  while (count > 0 && stop - p > 64) {
    std::uint64_t lineFeeds = ByteMask(p, '\n');
    // Bit i tells whether byte i + 1 is a LF. The shift loses byte 63's successor, so p[64]
    // supplies it. For CR LF at bytes 0 and 1, only bit 1 remains in `ends`.
    std::uint64_t nextIsLineFeed = (lineFeeds >> 1) | (std::uint64_t{p[64] == '\n'} << 63);
    std::uint64_t ends = lineFeeds | (ByteMask(p, '\r') & ~nextIsLineFeed);
    for (; ends != 0; ends &= ends - 1) {
      ++lineNumber;
      if (--count == 0) return p + std::countr_zero(ends) + 1;
    }
    // The new p may stand inside a line; only lines whose ends were passed are counted.
    p += 64;
  }
#else
  (void)stop;
  (void)count;
  (void)lineNumber;
#endif
  return p;
}

// Testing both ends at once passes over the many lines that hold the first
// character only.
const char* FindWordEnds(const char* p, const char* stop, std::string_view word) {
  const std::size_t lastOffset = word.size() - 1;
  if (static_cast<std::size_t>(stop - p) < word.size()) return nullptr;
  const char* lastStart = stop - word.size();  // the last place the word fits
#if defined(__SSE2__) && defined(__x86_64__)
  const __m128i first = _mm_set1_epi8(word.front());
  const __m128i last = _mm_set1_epi8(word.back());
  // All sixteen starts must be at or before lastStart, which also keeps the load at lastOffset
  // before `stop`.
  for (; lastStart - p >= 15; p += 16) {
    __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + lastOffset));
    int hits =
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last)));
    // The lowest bit is the earliest place. The middle is untested: LANE passes for LINE, so
    // NextCandidate compares the whole word.
    if (hits != 0) return p + std::countr_zero(static_cast<unsigned>(hits));
  }
#endif
  for (; p <= lastStart; ++p) {
    if (p[0] == word.front() && p[lastOffset] == word.back()) return p;
  }
  return nullptr;
}

}  // namespace scenery
