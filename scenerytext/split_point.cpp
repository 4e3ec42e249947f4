#include "split_point.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "aligned_bytes.h"

namespace scenery {

namespace {

constexpr std::size_t kChunkBytes = 65536;
// Longer lines are no entity names.
constexpr std::size_t kLongestName = 32;

std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// An entity's name in capitals, but none that a polyline's scan may be in
// the middle of.
bool IsEntityName(std::string_view text) {
  if (text.empty() || text.size() > kLongestName || text == "VERTEX" || text == "SEQEND") {
    return false;
  }
  bool letter = false;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') {
      letter = true;
    } else if ((c < '0' || c > '9') && c != '_') {
      return false;
    }
  }
  return letter;
}

}  // namespace

std::optional<std::uint64_t> FindSplitPoint(platform::FileHandle file, std::uint64_t from,
                                            std::uint64_t end) {
  const std::uint64_t limit = std::min(end, from + kSplitSearchBytes);
  AlignedBytes chunk(kChunkBytes);
  std::string line;          // the first bytes of the line being read
  bool lineStarted = false;  // after the first LF: `line` starts a line
  bool afterZero = false;    // the line before it was a "0" group code
  std::uint64_t lineStart = 0;
  for (std::uint64_t at = from; at < limit;) {
    const std::int64_t got = platform::ReadAt(
        file, chunk.get(),
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes, limit - at)), at);
    if (got <= 0) return std::nullopt;
    const char* p = chunk.get();
    const char* stop = p + got;
    while (p < stop) {
      const char* lineFeed =
          static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(stop - p)));
      const char* pieceEnd = lineFeed != nullptr ? lineFeed : stop;
      if (lineStarted && line.size() <= kLongestName) {
        line.append(
            p, std::min(static_cast<std::size_t>(pieceEnd - p), kLongestName + 1 - line.size()));
      }
      if (lineFeed == nullptr) break;
      if (lineStarted) {
        const std::string_view text = Trimmed(line);
        if (afterZero && IsEntityName(text)) return lineStart;
        afterZero = text == "0";
      }
      lineStarted = true;
      line.clear();
      lineStart = at + static_cast<std::uint64_t>(lineFeed + 1 - chunk.get());
      p = lineFeed + 1;
    }
    at += static_cast<std::uint64_t>(got);
  }
  return std::nullopt;
}

}  // namespace scenery
