/*
 * Converts single characters between code points, UTF-8 bytes and the text escapes \U+XXXX and
 * \xNN. The readers look at one position and return the value with the number of bytes it took, so
 * a caller can step forward by that size; they return an empty result when nothing valid stands
 * there. The appenders add to the end of the caller's string. Code points from 0x10000 up take two
 * \U+ escapes, a surrogate pair, which the reader joins again.
 */
#include "utf8_text.h"

namespace scenery {

namespace {

constexpr std::size_t kEscapeSize = 7;  // \U+XXXX
// Indexed by a four-bit value. Escapes are written in capitals, though HexDigit reads small
// letters as well.
constexpr char kDigits[] = "0123456789ABCDEF";

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The code unit of one \U+XXXX at `at`, or -1.
long EscapedUnit(std::string_view text, std::size_t at) {
  // The length is tested first because substr throws when `at` lies past the end;
  // ReadCodePointEscape relies on this when it looks for a second escape after the first.
  if (text.size() < at + kEscapeSize || text.substr(at, 3) != "\\U+") return -1;
  long unit = 0;
  for (std::size_t i = at + 3; i < at + kEscapeSize; ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool IsHighSurrogate(long unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(long unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes the low 16 bits as exactly four digits, highest first, so larger code points must be
// split beforehand.
void AppendUnitEscape(std::string& text, char32_t unit) {
  text += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(unit >> shift) & 0xF];
}

}  // namespace

// `at` must lie inside the text, since the lead byte is read unchecked. The lead gives the length
// and the top bits, and each further byte adds six: E2 82 AC goes 0x2, 0x82, 0x20AC.
Utf8Char ReadUtf8Char(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t size = 0;
  char32_t code = 0;
  // The second byte's range rules out overlong forms, surrogates and code
  // points beyond U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A continuation byte, C0, C1 or anything from F5 up cannot begin a character.
    return {};
  }
  // A sequence cut off by the end of the text is refused before its bytes are read.
  if (text.size() - at < size) return {};
  const auto second = static_cast<unsigned char>(text[at + 1]);
  if (second < low || second > high) return {};
  for (std::size_t i = 1; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return {};
    code = (code << 6) | (byte & 0x3F);
  }
  return {code, size};
}

void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendCodePointEscape(std::string& text, char32_t code) {
  if (code < 0x10000) {
    AppendUnitEscape(text, code);
    return;
  }
  // The 20 bits left after the subtraction are shared out ten and ten: 0x1F600 leaves 0xF600,
  // which gives D83D and DE00.
  code -= 0x10000;
  AppendUnitEscape(text, 0xD800 + (code >> 10));
  AppendUnitEscape(text, 0xDC00 + (code & 0x3FF));
}

Utf8Char ReadCodePointEscape(std::string_view text, std::size_t at) {
  const long unit = EscapedUnit(text, at);
  // A low surrogate is valid only as the second of a pair.
  if (unit < 0 || IsLowSurrogate(unit)) return {};
  if (!IsHighSurrogate(unit)) return {static_cast<char32_t>(unit), kEscapeSize};
  const long next = EscapedUnit(text, at + kEscapeSize);
  // A missing or malformed second escape comes back as -1 and fails here too.
  if (!IsLowSurrogate(next)) return {};
  return {static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)),
          2 * kEscapeSize};
}

void AppendByteEscape(std::string& text, unsigned char byte) {
  text += "\\x";
  text += kDigits[byte >> 4];
  text += kDigits[byte & 0xF];
}

Utf8Char ReadByteEscape(std::string_view text, std::size_t at) {
  // `at` may equal the text's size but not pass it, or the unsigned subtraction would wrap round.
  if (text.size() - at < 4 || text.substr(at, 2) != "\\x") return {};
  const int high = HexDigit(text[at + 2]);
  const int low = HexDigit(text[at + 3]);
  if (high < 0 || low < 0) return {};
  // The result is the raw byte value, 0 to 255, and the size covers all four characters of the
  // escape.
  return {static_cast<char32_t>(high * 16 + low), 4};
}

}  // namespace scenery
