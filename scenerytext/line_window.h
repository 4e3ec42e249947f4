// Whole lines of the drawing reader's buffer that a scan takes without the
// reader's edge rules, their line ends found 64 bytes at a time: the lines
// the single read hands out between the places where a scan looks for a word.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "short_text.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace scenery {

// From `position` to `fence`: every line ends at a CR, a LF or a CR LF before
// the fence, and no Ctrl-Z stands among them; so do the lines from the fence
// to `whole`, which hold words someone looks for. The memory holding the
// window goes on for WindowLines::kSlack bytes after it.
struct LineWindow {
  const char* position;
  const char* fence;
  const char* whole;
};

class WindowLines {
 public:
  // At least what reading a coordinate 8 bytes at a time touches.
  static constexpr std::size_t kSlack = 128;

  explicit WindowLines(LineWindow window)
      : position_(window.position), fence_(window.fence), whole_(window.whole) {}

  const char* Position() const { return position_; }
  const char* Fence() const { return fence_; }
  // The whole lines from the fence on.
  LineWindow Beyond() const { return {fence_, whole_, whole_}; }

  // The next line (its first 255 characters); false when the window is empty.
  bool Next(std::string_view& line) {
    const char* end = NextEnd();
    if (end == nullptr) return false;
    line = Text(position_, end);
    position_ = end + 1;
    return true;
  }

  // The ends of the next `count` lines, in `ends`, and the position after
  // them; false, with the window as it was, when it holds fewer.
  bool TakeLineEnds(int count, const char** ends) {
    const char* block = block_;
    std::uint64_t bits = ends_;
    for (int i = 0; i < count; ++i) {
      while (bits == 0) {
        block = block == nullptr ? position_ : block + 64;
        if (block >= fence_) return false;
        bits = EndsAt(block);
      }
      ends[i] = block + std::countr_zero(bits);
      bits &= bits - 1;
    }
    block_ = block;
    ends_ = bits;
    position_ = ends[count - 1] + 1;
    return true;
  }

  // The line from `start` to its end `end` (its LF or lone CR), without the
  // line end, as the reader keeps it: its first 255 characters.
  static std::string_view Text(const char* start, const char* end) {
    std::size_t length = static_cast<std::size_t>(end - start);
    if (*end == '\n' && length > 0 && end[-1] == '\r') --length;
    return {start, length < ShortText::kCapacity ? length : ShortText::kCapacity};
  }

  // Passes over up to `count` lines; returns how many it passed.
  std::uint32_t Skip(std::uint32_t count) {
    std::uint32_t passed = 0;
    for (; passed < count; ++passed) {
      const char* end = NextEnd();
      if (end == nullptr) break;
      position_ = end + 1;
    }
    return passed;
  }

 private:
  // The end of the line at the position (its LF, or its lone CR), or null.
  const char* NextEnd() {
    while (ends_ == 0) {
      block_ = block_ == nullptr ? position_ : block_ + 64;
      if (block_ >= fence_) return nullptr;
      ends_ = EndsAt(block_);
    }
    const char* end = block_ + std::countr_zero(ends_);
    ends_ &= ends_ - 1;
    return end;
  }

  // A bit for every line end among the 64 bytes from `block` that lie before
  // the fence: every LF, and every CR that no LF follows. A CR just before
  // the fence is followed by a line's first byte, as a window never ends
  // between the CR and the LF of a CR LF.
  std::uint64_t EndsAt(const char* block) const {
    const std::size_t size = static_cast<std::size_t>(fence_ - block);
    const std::uint64_t before = size >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
#if defined(__SSE2__) && defined(__x86_64__)
    std::uint64_t lineFeeds = 0;
    std::uint64_t returns = 0;
    for (int part = 0; part < 4; ++part) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
      auto bits = [&](char c) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(
                   _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))))
               << (16 * part);
      };
      lineFeeds |= bits('\n');
      returns |= bits('\r');
    }
    std::uint64_t followedByLineFeed = lineFeeds >> 1 | std::uint64_t{block[64] == '\n'} << 63;
    return (lineFeeds | (returns & ~followedByLineFeed)) & before;
#else
    std::uint64_t ends = 0;
    for (std::size_t i = 0; i < 64; ++i) {
      bool lineFeedNext = block[i + 1] == '\n';
      if (block[i] == '\n' || (block[i] == '\r' && !lineFeedNext)) ends |= std::uint64_t{1} << i;
    }
    return ends & before;
#endif
  }

  const char* position_;
  const char* fence_;
  const char* whole_;
  const char* block_ = nullptr;  // the 64 bytes whose line ends `ends_` holds
  std::uint64_t ends_ = 0;       // those at or after the position
};

}  // namespace scenery
