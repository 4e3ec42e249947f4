// The texts of the picture file.
#include "svg_text.h"

#include <algorithm>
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

double TextWidth(std::string_view text) {
  // The advance of each printable ASCII character from the blank on, in
  // hundredths of the font size: the wider of DejaVu Sans and Liberation
  // Sans (whose widths are Arial's), rounded up.
  static constexpr unsigned char kAdvance[95] = {
      32, 41, 46, 84, 64, 96, 78, 28, 40, 40, 50, 84, 32, 37,  32, 34, 64, 64, 64,
      64, 64, 64, 64, 64, 64, 64, 34, 34, 84, 84, 84, 56, 102, 69, 69, 73, 78, 67,
      62, 78, 76, 30, 50, 67, 56, 87, 75, 79, 67, 79, 73, 67,  62, 74, 69, 99, 69,
      67, 69, 40, 34, 40, 84, 56, 50, 62, 64, 55, 64, 62, 36,  64, 64, 28, 28, 58,
      28, 98, 64, 62, 64, 64, 42, 53, 40, 64, 60, 82, 60, 60,  53, 64, 34, 64, 84};
  // The Latin-1 characters of the bytes above 127, and U+FFFD for a control.
  constexpr int kOther = 100;
  int hundredths = 0;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    hundredths += code >= 32 && code < 127 ? kAdvance[code - 32] : kOther;
  }
  return hundredths / 100.0;
}

double FittedFontSize(double fontSize, double width, double room) {
  if (width * fontSize <= room) return fontSize;
  return std::max(room, 0.0) / width;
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
