// What a conversion needs to know of the earth before it draws: the origin
// (given, or the centre of the aerodrome), the projection into metres around
// it, and for map data the plan of the drawing, made in the one read of IN.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "geo/local_projection.h"
#include "geo/unit_choice.h"
#include "map/map_options.h"
#include "map/map_plan.h"

class GDALDataset;

namespace prepdxf {

struct InputDrawing;

struct GeoSetup {
  std::optional<GeoOrigin> origin;
  std::unique_ptr<LocalProjection> projection;
  // Map data: what the drawing holds. Another source in degrees without an
  // origin: its aerodromes, the largest of which gives one.
  MapPlan plan;
  // The table the plan was made with.
  std::vector<TagRow> rows;
};

// Whether any layer of `dataset` is in longitude and latitude.
bool HoldsGeographicLayer(GDALDataset& dataset);
// Whether any layer of `dataset` has a spatial reference.
bool HoldsSpatialReference(GDALDataset& dataset);

// The units of a source projected to the origin: metres already. Shows the
// "Units:" line, which says so when --units degrees asked for the projection.
UnitChoice ProjectedUnits(bool unitsInDegrees);

struct GeographyRequest {
  const MapOptions& map;
  bool unitsGiven;  // --units or --scale says what the coordinates are
  bool inDegrees;   // --units degrees
  double arcStep;
  // The listing: no origin is needed, nor a projection.
  bool listing = false;
};

// Reads map data once into the plan of its drawing, and reports what it
// holds; kExitOk, else the exit code after reporting why (IN unreadable,
// --aerodrome naming none).
int ReadMapData(InputDrawing& input, const GeographyRequest& request, GeoSetup& setup);

// Reads map data once (reporting what it holds), then reports the origin
// used and the bound of what is kept. Nothing is projected when --units or
// --scale says what the coordinates are, unless --units says degrees.
// Returns kExitOk, or the exit code of a run that cannot go on (after
// reporting why): IN unreadable, no origin, --aerodrome naming none.
int PrepareGeography(InputDrawing& input, const GeographyRequest& request, GeoSetup& setup);

// The aerodrome whose elevation the CFG's height is: the one picked, else
// the largest.
const AerodromeRecord* HeightAerodrome(const GeoSetup& setup);

}  // namespace prepdxf
