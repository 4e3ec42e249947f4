// The texts of the picture file.
#include "svg_text.h"

#include <charconv>
#include <cmath>

#include "dxf_reader.h"
#include "text_helpers.h"

namespace sceneview {

scenery::ShortText Num(double value) {
  if (!std::isfinite(value)) return "0";
  // Wide enough for every coordinate a drawing can hold, in fixed notation.
  char digits[400];
  auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
  if (error != std::errc()) return "0";
  std::string_view text(digits, static_cast<std::size_t>(end - digits));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  if (text == "-0") return "0";
  return text;
}

scenery::ShortText PictureX(double x) {
  return scenery::WideIntToText(static_cast<std::int64_t>(scenery::RoundCoordinate(x)));
}

scenery::ShortText PictureY(double y) {
  // Negated in 64 bits: the lowest 32-bit value has no 32-bit opposite.
  return scenery::WideIntToText(-static_cast<std::int64_t>(scenery::RoundCoordinate(y)));
}

scenery::ShortText IdText(std::string_view title) {
  scenery::ShortText id;
  for (char c : title) id.Append(c == ' ' ? '-' : c);
  return id;
}

void WriteXmlText(scenery::OutputFile& out, std::string_view text) {
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    std::string_view entity;
    char numeric[10] = "&#x";
    switch (code) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      default:
        if (code < 32) {
          entity = "&#xFFFD;";
        } else if (code > 127) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          numeric[3] = kHex[code >> 4];
          numeric[4] = kHex[code & 15];
          numeric[5] = ';';
          entity = std::string_view(numeric, 6);
        }
        break;
    }
    if (entity.empty()) continue;
    out.Write(text.substr(plainFrom, i - plainFrom));
    out.Write(entity);
    plainFrom = i + 1;
  }
  out.Write(text.substr(plainFrom));
}

}  // namespace sceneview
