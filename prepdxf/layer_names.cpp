/*
 * Tests layer names against the words and characters they may not hold, and rewrites those that
 * fail. SafeLayerName hands a passing name back unchanged; otherwise it cuts, trims, replaces
 * control characters and breaks up the marker words, in that order. Case matters: "line" passes
 * where "LINE" does not.
 */
#include "layer_names.h"

namespace prepdxf {

namespace {

constexpr std::string_view kMarkers[] = {"POLYLINE", "VERTEX", "SEQEND"};

bool IsControl(char c) {
  auto code = static_cast<unsigned char>(c);
  // The code is unsigned because a signed char would put bytes above 127, as in UTF-8 text, below
  // 32.
  return code < 32 || code == 127;
}

bool IsSpaceOrControl(char c) {
  return c == ' ' || IsControl(c);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsSpaceOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpaceOrControl(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsSafeLayerName(std::string_view name) {
  if (name.empty() || name.size() > scenery::ShortText::kCapacity) return false;
  if (IsSpaceOrControl(name.front()) || IsSpaceOrControl(name.back())) return false;
  for (char c : name) {
    if (IsControl(c)) return false;
  }
  for (std::string_view marker : kMarkers) {
    if (name.find(marker) != std::string_view::npos) return false;
  }
  return name.substr(0, 4) != "LINE";
}

scenery::ShortText SafeLayerName(std::string_view name) {
  if (IsSafeLayerName(name)) return scenery::ShortText(name);
  // Work in a buffer larger than a short text so inserted marks never cut a word.
  char work[2 * scenery::ShortText::kCapacity + 2];
  std::size_t length = 0;
  for (char c : TrimBlanks(name.substr(0, scenery::ShortText::kCapacity))) {
    work[length++] = IsControl(c) ? '_' : c;
  }
  for (std::string_view marker : kMarkers) {
    std::size_t from = 0;
    for (;;) {
      std::size_t at = std::string_view(work, length).find(marker, from);
      if (at == std::string_view::npos) break;
      // Shifts the tail from its end to make room after the marker's first letter: "VERTEX1"
      // becomes "V_ERTEX1". The shortest marker has six letters, so 255 characters gain 42 marks
      // at most and the buffer holds them.
      for (std::size_t i = length; i > at + 1; --i) work[i] = work[i - 1];
      work[at + 1] = '_';
      ++length;
      from = at + 2;
    }
  }
  scenery::ShortText result;
  if (std::string_view(work, length).substr(0, 4) == "LINE") result.Append('_');
  result.Append(std::string_view(work, length));
  // A cut at 255 characters may leave a blank at the end.
  std::string_view kept = TrimBlanks(result.view());
  // A name of nothing but blanks falls back to "0", the layer DXF drawings have by default.
  if (kept.empty()) return scenery::ShortText("0");
  return scenery::ShortText(kept);
}

}  // namespace prepdxf
