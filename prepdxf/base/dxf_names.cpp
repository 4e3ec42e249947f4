/*
 * Converts names between UTF-8 and the escapes of DXF, one character at a time. In both loops a
 * size of 0 means that nothing valid starts at this position; the loop then steps on by one byte,
 * so it ends on malformed input too.
 */
#include "base/dxf_names.h"

#include "utf8_text.h"

namespace prepdxf {

std::string DxfNameDecoded(std::string_view name) {
  std::string decoded;
  decoded.reserve(name.size());
  std::size_t at = 0;
  while (at < name.size()) {
    const scenery::Utf8Char c = scenery::ReadCodePointEscape(name, at);
    if (c.size == 0) {
      decoded += name[at++];
      continue;
    }
    scenery::AppendUtf8(decoded, c.code);
    at += c.size;
  }
  return decoded;
}

std::string DxfNameEncoded(std::string_view name) {
  std::string encoded;
  encoded.reserve(name.size());
  std::size_t at = 0;
  while (at < name.size()) {
    const scenery::Utf8Char c = scenery::ReadUtf8Char(name, at);
    if (c.size == 0) {
      encoded += '_';
      ++at;
      continue;
    }
    if (c.code < 0x80) {
      encoded += static_cast<char>(c.code);
    } else {
      scenery::AppendCodePointEscape(encoded, c.code);
    }
    at += c.size;
  }
  return encoded;
}

}  // namespace prepdxf
