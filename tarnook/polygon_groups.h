// The three feature groups of the Airport file, in the order they are
// exported: their title, the drawing's layer key, the Airport layer number,
// and the settings that give the texture or colour.
#pragma once

#include <array>
#include <string_view>

#include "airport_config.h"
#include "coordinate_range.h"
#include "dxf_reader.h"
#include "entity_scan.h"

namespace tarnook {

struct PolygonGroup {
  std::string_view title;  // as a picture of the groups names them
  std::string_view layerKey;
  std::string_view layerNumber;
  ConfigValue AirportSettings::*texture;
  ConfigValue AirportSettings::*colour;
};

inline constexpr std::array<PolygonGroup, 3> kPolygonGroups = {{
    {"APRONS", "4", "6", &AirportSettings::aprText, &AirportSettings::aprColour},
    {"APRONS 2", "1", "5", &AirportSettings::apr2Text, &AirportSettings::apr2Colour},
    {"SURFACES", "2", "7", &AirportSettings::surText, &AirportSettings::surColour},
}};

// The keywords of a group's texture and colour.
inline std::string_view TextureKeyword(const PolygonGroup& group) {
  return AirportKeywordName(group.texture);
}
inline std::string_view ColourKeyword(const PolygonGroup& group) {
  return AirportKeywordName(group.colour);
}

// Each group is the POLYLINE entities of its key. The Airport file writes
// every coordinate in full, so they take each one that has a 32-bit whole
// number, and nothing but that number.
inline constexpr scenery::EntityKind kAirportEntities = scenery::EntityKind::Polyline;
inline constexpr scenery::CoordinateRange kAirportCoordinates = scenery::kWholeRange;
inline constexpr scenery::CoordinateUse kAirportCoordinateUse = scenery::CoordinateUse::WholeNumber;

}  // namespace tarnook
