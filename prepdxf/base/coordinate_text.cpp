/*
 * Tests whether coordinates can be written and turns coordinates and handles into text with
 * std::to_chars, which ignores the locale, so the decimal sign is a point everywhere.
 */
#include "base/coordinate_text.h"

#include <charconv>
#include <cmath>

#include "dxf_reader.h"

namespace prepdxf {

bool IsWritablePlanar(double value) {
  return scenery::RoundedFitsInt32(value);
}

bool IsWritableHeight(double value) {
  return std::isfinite(value);
}

scenery::ShortText CoordinateText(double value) {
  if (value == 0) value = 0;  // drops the sign of -0
  // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
  // the conversion cannot run out of room.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return scenery::ShortText(
      std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

scenery::ShortText HandleText(unsigned long long handle) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, handle, 16);
  // std::to_chars writes hexadecimal letters in lower case: 255 comes out as "ff" and becomes
  // "FF".
  for (char* c = buffer; c != result.ptr; ++c) {
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return scenery::ShortText(
      std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace prepdxf
