// A vertex as the drawings' writers lay it out, found by its fixed texts
// rather than by counting its line ends one by one: CR LF line ends, and
// the group codes 5, 8, 10, 20, 30 and 0 right-aligned in three columns,
// before the handle, the layer, X, Y, Z and the next entity's name. Where
// they stand so, these are the very lines the vertex steps count; anything
// else is left to the steps.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace scenery::fixed_vertex {

// The bytes of `text` as the first of eight read at once (little-endian).
template <std::size_t N>
constexpr std::uint64_t Pattern(const char (&text)[N]) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    bits |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  }
  return bits;
}

// The text `text` (up to eight characters) stands at `p`; the eight bytes
// from `p` must be readable.
template <std::size_t N>
inline bool Holds(const char* p, const char (&text)[N]) {
  static_assert(N >= 2 && N <= 9);
  if constexpr (std::endian::native != std::endian::little) {
    return std::memcmp(p, text, N - 1) == 0;
  } else {
    constexpr std::uint64_t kMask =
        N == 9 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (N - 1))) - 1;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    return (bytes & kMask) == Pattern(text);
  }
}

// The CR of the CR LF that ends the line starting at `p`, when no other CR
// or LF comes first and it stands within `most` bytes (a multiple of 16,
// all readable from `p`, with one more byte); null otherwise.
inline const char* CrLfEnd(const char* p, int most) {
#if defined(__SSE2__) && defined(__x86_64__)
  for (int offset = 0; offset < most; offset += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + offset));
    const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))));
    if (ends != 0) {
      const char* end = p + offset + std::countr_zero(ends);
      return *end == '\r' && end[1] == '\n' ? end : nullptr;
    }
  }
#else
  for (int i = 0; i < most; ++i) {
    if (p[i] == '\r' || p[i] == '\n') return p[i] == '\r' && p[i + 1] == '\n' ? p + i : nullptr;
  }
#endif
  return nullptr;
}

// Where the lines of one vertex stand, from the line after its VERTEX line.
struct Lines {
  const char* x;  // X's line, and the CR that ends it
  const char* xEnd;
  const char* y;
  const char* yEnd;
  bool seqend;       // the next entity's name line is SEQEND, else VERTEX
  const char* next;  // the line after that name line
};

// The vertex at `p` in the fixed layout, its every line ending before
// `fence`: false when it is laid out otherwise. It reads up to 80 bytes
// past the fence.
inline bool Find(const char* p, const char* fence, Lines& lines) {
  if (!Holds(p, "  5\r\n")) return false;
  const char* end = CrLfEnd(p + 5, 32);  // the handle
  if (end == nullptr || end >= fence || !Holds(end, "\r\n  8\r\n")) return false;
  end = CrLfEnd(end + 7, 64);  // the layer
  if (end == nullptr || end >= fence || !Holds(end, "\r\n 10\r\n")) return false;
  lines.x = end + 7;
  lines.xEnd = CrLfEnd(lines.x, 32);
  if (lines.xEnd == nullptr || lines.xEnd >= fence || !Holds(lines.xEnd, "\r\n 20\r\n")) {
    return false;
  }
  lines.y = lines.xEnd + 7;
  lines.yEnd = CrLfEnd(lines.y, 32);
  if (lines.yEnd == nullptr || lines.yEnd >= fence || !Holds(lines.yEnd, "\r\n 30\r\n")) {
    return false;
  }
  end = CrLfEnd(lines.yEnd + 7, 32);  // Z
  if (end == nullptr || end >= fence || !Holds(end, "\r\n  0\r\n")) return false;
  const char* name = end + 7;
  if (Holds(name, "VERTEX\r\n")) {
    lines.seqend = false;
  } else if (Holds(name, "SEQEND\r\n")) {
    lines.seqend = true;
  } else {
    return false;
  }
  lines.next = name + 8;
  return lines.next <= fence;
}

}  // namespace scenery::fixed_vertex
