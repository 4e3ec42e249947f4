// The colours of the picture.
#include "palette.h"

#include <array>

#include "colour_code.h"

namespace sceneview {

namespace {

// Turns colour codes, names and Airport numbers into RGB values, and those into SVG colour text.
// ColourOfCode first gets a name from scenery::ColourCode, and AirportColour picks a name itself;
// both then go through ColourOfName, which searches one constant table. A shade changed in the
// table therefore changes for both kinds of configuration.
struct NamedColour {
  std::string_view name;
  Rgb rgb;
};

// Every name ColourCode returns.
constexpr std::array<NamedColour, 21> kColourTable = {{
    {"Black", {0x00, 0x00, 0x00}},       {"DarkGrey", {0x40, 0x40, 0x40}},
    {"Grey", {0x80, 0x80, 0x80}},        {"LightGrey", {0xc0, 0xc0, 0xc0}},
    {"White", {0xff, 0xff, 0xff}},       {"Red", {0xff, 0x00, 0x00}},
    {"Green", {0x00, 0xa0, 0x00}},       {"Blue", {0x00, 0x00, 0xff}},
    {"Orange", {0xff, 0x80, 0x00}},      {"Yellow", {0xff, 0xff, 0x00}},
    {"SandDark", {0xb0, 0x88, 0x50}},    {"SandLight", {0xe0, 0xc8, 0x90}},
    {"Brick", {0xa0, 0x40, 0x30}},       {"Olive", {0x80, 0x80, 0x00}},
    {"WaterBlue", {0x30, 0x70, 0xc0}},   {"NightRed", {0xc0, 0x00, 0x00}},
    {"NightBlue", {0x00, 0x00, 0xa0}},   {"NightLBlue", {0x40, 0x80, 0xff}},
    {"NightOrange", {0xff, 0x90, 0x20}}, {"NightYellow", {0xff, 0xe0, 0x40}},
    {"NightWhite", {0xf0, 0xf0, 0xff}},
}};

constexpr Rgb kRed = {0xff, 0x00, 0x00};

}  // namespace

Rgb ColourOfName(std::string_view colourName) {
  for (const NamedColour& colour : kColourTable) {
    if (colour.name == colourName) return colour.rgb;
  }
  // Names are compared with their case, so "grey" ends here and is painted red.
  return kRed;
}

Rgb ColourOfCode(std::string_view code) {
  return ColourOfName(scenery::ColourCode(code));
}

// The text is compared as it stands, so "02" or "2 " gives no colour.
std::optional<Rgb> AirportColour(std::string_view colourText) {
  if (colourText == "2") return ColourOfName("Grey");
  if (colourText == "3") return ColourOfName("LightGrey");
  if (colourText == "10") return ColourOfName("Yellow");
  return std::nullopt;
}

scenery::ShortText RgbText(Rgb colour) {
  static constexpr char kHex[] = "0123456789abcdef";
  scenery::ShortText text("#");
  for (std::uint8_t part : {colour.red, colour.green, colour.blue}) {
    // The high four bits come first: 160 is 0xa0 and gives "a0". A part below 16 keeps its leading
    // zero, so the text is always seven characters long.
    text.Append(kHex[part >> 4]);
    text.Append(kHex[part & 15]);
  }
  return text;
}

}  // namespace sceneview
