// Which aerodrome a conversion is about: the one --aerodrome names (by its
// name, ICAO or IATA code, or map id), else the largest, whose centre is the
// origin; and how the console names an aerodrome and says why it was taken.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "map/aerodrome_bounds.h"
#include "map/map_reading.h"

namespace prepdxf {

// "n123", "w45", "r6" (as the file names of --each-aerodrome have it).
std::string MapIdText(const MapId& id);

// The aerodrome as the console names it, in printable form: its name and
// its first code ("Gibraltar Airport (LXGB)"), or its map id alone.
std::string AerodromeLabel(const AerodromeRecord& aerodrome);

struct AerodromePick {
  std::optional<std::size_t> index;
  std::string problem;  // when there is none
};

// The aerodrome `wanted` names: a map id first (n123, way/123, ...), then an
// ICAO code, an IATA code (both in any case), then a name (exact, then in
// any case). Several of the same kind make no pick, nor does none.
AerodromePick PickAerodrome(std::span<const AerodromeRecord> aerodromes, std::string_view wanted);

struct MainAerodrome {
  std::size_t index = 0;
  std::string why;  // "the only aerodrome", "the largest area of 3 aerodromes", ...
};

// The largest of the aerodromes: by their area, or when none is mapped as
// an area, by the ground their own runways, taxiways and aprons cover.
// `bounds` holds each aerodrome's bound; there is at least one.
MainAerodrome ChooseMainAerodrome(std::span<const AerodromeBound> bounds);

}  // namespace prepdxf
