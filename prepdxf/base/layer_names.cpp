#include "base/layer_names.h"

#include <string>

#include "base/dxf_names.h"
#include "utf8_text.h"

namespace prepdxf {

namespace {

constexpr std::string_view kMarkers[] = {"POLYLINE", "VERTEX", "SEQEND"};

bool IsControl(char c) {
  auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

bool IsSpaceOrControl(char c) {
  return c == ' ' || IsControl(c);
}

// The bytes that start no valid UTF-8 character become "_" too.
std::string ValidUtf8(std::string_view text) {
  std::string valid;
  std::size_t at = 0;
  while (at < text.size()) {
    const scenery::Utf8Char c = scenery::ReadUtf8Char(text, at);
    if (c.size == 0) {
      valid += '_';
      ++at;
    } else {
      valid.append(text.substr(at, c.size));
      at += c.size;
    }
  }
  return valid;
}

// The characters before the first byte of invalid UTF-8: in a valid text cut
// at 255 bytes, all but a character the cut split.
std::string_view ValidPart(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const scenery::Utf8Char c = scenery::ReadUtf8Char(text, at);
    if (c.size == 0) break;
    at += c.size;
  }
  return text.substr(0, at);
}

// The whole characters that OUT spells within a short text: beyond ASCII each
// takes seven or fourteen, so a name of 255 bytes may not fit as written.
std::string_view SpelledPart(std::string_view text) {
  std::size_t at = 0;
  std::size_t spelled = 0;
  while (at < text.size()) {
    const scenery::Utf8Char c = scenery::ReadUtf8Char(text, at);
    if (c.size == 0) break;
    spelled += DxfNameEncoded(text.substr(at, c.size)).size();
    if (spelled > scenery::ShortText::kCapacity) break;
    at += c.size;
  }
  return text.substr(0, at);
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
  if (ValidPart(name).size() != name.size()) return false;
  if (SpelledPart(name).size() != name.size()) return false;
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
  const std::string valid = ValidUtf8(name);
  const std::string_view cut =
      ValidPart(std::string_view(valid).substr(0, scenery::ShortText::kCapacity));
  for (char c : TrimBlanks(cut)) {
    work[length++] = IsControl(c) ? '_' : c;
  }
  for (std::string_view marker : kMarkers) {
    std::size_t from = 0;
    for (;;) {
      std::size_t at = std::string_view(work, length).find(marker, from);
      if (at == std::string_view::npos) break;
      for (std::size_t i = length; i > at + 1; --i) work[i] = work[i - 1];
      work[at + 1] = '_';
      ++length;
      from = at + 2;
    }
  }
  scenery::ShortText result;
  if (std::string_view(work, length).substr(0, 4) == "LINE") result.Append('_');
  result.Append(std::string_view(work, length));
  // A cut at 255 characters may leave a blank or part of a character at the end.
  std::string_view kept = TrimBlanks(SpelledPart(ValidPart(result.view())));
  if (kept.empty()) return scenery::ShortText("0");
  return scenery::ShortText(kept);
}

}  // namespace prepdxf
