// The colours of the picture: every colour name of the colour table as one
// fixed RGB value, the Airport tool's colour numbers that the converter
// names, and the fixed colours of the picture's own marks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "short_text.h"

namespace sceneview {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour name of the colour table; a name outside it is painted as Red,
// the name the table gives every unknown code.
Rgb ColourOfName(std::string_view colourName);
// A colour code of the runvane configuration, through the colour table.
Rgb ColourOfCode(std::string_view code);
// The Airport colour numbers whose colours the converter's warnings name:
// 2 grey, 3 light grey, 10 yellow. Empty for any other text.
std::optional<Rgb> AirportColour(std::string_view colourText);
// "#rrggbb"
scenery::ShortText RgbText(Rgb colour);

// Grass green, unlike every colour of the table.
inline constexpr Rgb kBackground = {0x4f, 0x6f, 0x46};
inline constexpr Rgb kLegendBackground = {0xf4, 0xf4, 0xf4};
inline constexpr Rgb kInk = {0x20, 0x20, 0x20};
inline constexpr Rgb kReferenceMark = {0x00, 0xe0, 0xff};
// An Airport colour number the picture does not know.
inline constexpr Rgb kUnknownAirportColour = {0xff, 0x00, 0xff};
// The base and the hatching of a group drawn with a texture.
inline constexpr Rgb kTextureBase = {0xd8, 0xcc, 0xa8};
inline constexpr Rgb kTextureHatch = {0x80, 0x60, 0x30};

}  // namespace sceneview
