// What a conversion needs to know of the earth before it walks: the origin
// (given, or the centre of the aerodrome), the projection into metres around
// it, and the aerodromes of map data.
#pragma once

#include <memory>
#include <optional>

#include "geo/local_projection.h"
#include "geo/unit_choice.h"
#include "map/aerodromes.h"
#include "map/map_options.h"

class GDALDataset;

namespace prepdxf {

struct GeoSetup {
  std::optional<GeoOrigin> origin;
  std::unique_ptr<LocalProjection> projection;
  AerodromeSet aerodromes;
};

// Whether any layer of `dataset` is in longitude and latitude.
bool HoldsGeographicLayer(GDALDataset& dataset);
// Whether any layer of `dataset` has a spatial reference.
bool HoldsSpatialReference(GDALDataset& dataset);

// The units of a source projected to the origin: metres already. Shows the
// "Units:" line, which says so when --units degrees asked for the projection.
UnitChoice ProjectedUnits(bool unitsInDegrees);

// Reports the origin used. Nothing is projected when --units or --scale says
// what the coordinates are (`unitsGiven`), unless --units says degrees.
// Returns kExitOk, or the exit code of a run that cannot go on (after
// reporting why, naming `inPath`).
int PrepareGeography(GDALDataset& dataset, const MapOptions& map, bool unitsGiven,
                     const std::string& inPath, GeoSetup& setup);

}  // namespace prepdxf
