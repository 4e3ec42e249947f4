// The three feature groups of the Airport file, in the order they are
// exported: the drawing's layer key, the Airport layer number, and the
// keywords that give the texture or colour.
#pragma once

#include <array>
#include <string_view>

#include "airport_config.h"

namespace tarnook {

struct PolygonGroup {
  std::string_view layerKey;
  std::string_view layerNumber;
  ConfigValue AirportSettings::*texture;
  ConfigValue AirportSettings::*colour;
};

inline constexpr std::array<PolygonGroup, 3> kPolygonGroups = {{
    {"4", "6", &AirportSettings::aprText, &AirportSettings::aprColour},    // apron
    {"1", "5", &AirportSettings::apr2Text, &AirportSettings::apr2Colour},  // second apron
    {"2", "7", &AirportSettings::surText, &AirportSettings::surColour},    // surface
}};

}  // namespace tarnook
