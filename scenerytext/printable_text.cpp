/*
 * Walks text one UTF-8 character at a time and writes controls, bidirectional marks and stray
 * bytes as escapes. IsPrintableText makes the same two tests without building a string, so both
 * functions must change together. Decoding is no exact inverse, as a backslash is never escaped:
 * text that already held \x41 decodes to A.
 */
#include "printable_text.h"

#include "utf8_text.h"

namespace scenery {

namespace {

bool ShownByCodePoint(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

bool IsPrintableText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      ++at;
      continue;
    }
    const Utf8Char c = ReadUtf8Char(text, at);
    if (c.size == 0 || ShownByCodePoint(c.code)) return false;
    at += c.size;
  }
  return true;
}

std::string PrintableText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const Utf8Char c = ReadUtf8Char(text, at);
    // Stepping a single byte lets reading resume right behind a broken sequence: E2 82 41 gives
    // \xE2\x82A.
    if (c.size == 0) {
      AppendByteEscape(shown, static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    if (ShownByCodePoint(c.code)) {
      AppendCodePointEscape(shown, c.code);
    } else {
      shown.append(text.substr(at, c.size));
    }
    at += c.size;
  }
  return shown;
}

std::string DecodePrintableText(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\\') {
      if (const Utf8Char c = ReadCodePointEscape(text, at); c.size > 0) {
        AppendUtf8(decoded, c.code);
        at += c.size;
        continue;
      }
      if (const Utf8Char byte = ReadByteEscape(text, at); byte.size > 0) {
        decoded += static_cast<char>(byte.code);
        at += byte.size;
        continue;
      }
    }
    // A backslash that starts neither escape is copied like other bytes.
    decoded += text[at++];
  }
  return decoded;
}

}  // namespace scenery
