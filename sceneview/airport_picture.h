// The picture of what tarnook exports for one Airport CFG file: its three
// polygon groups, in their export order, in their colours or, where a texture
// replaces the colour, hatched with the texture named in the legend.
#pragma once

#include <string_view>

namespace sceneview {

// Ends the run with tarnook's fatal-error lines and exit code.
void DrawAirportPicture(std::string_view cfgFileName, std::string_view pictureName);

}  // namespace sceneview
