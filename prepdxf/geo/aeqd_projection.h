// The local projection of map data in WGS 84 longitude and latitude, made
// straight through PROJ: the same azimuthal equidistant projection GDAL's
// transformation runs, without its search of the coordinate reference
// database, which takes a quarter of a millisecond for each origin and so
// most of a run that writes a drawing for each of many aerodromes.
#pragma once

#include "geo/geo_origin.h"

class OGRGeometry;
struct pj_ctx;
struct PJconsts;

namespace prepdxf {

// Used on the thread that made it, as PROJ's objects are.
class AeqdProjection {
 public:
  explicit AeqdProjection(const GeoOrigin& origin);
  ~AeqdProjection();
  AeqdProjection(const AeqdProjection&) = delete;
  AeqdProjection& operator=(const AeqdProjection&) = delete;

  bool Valid() const { return projection_ != nullptr; }
  // Longitudes and latitudes in degrees, `count` of each `stride` doubles
  // apart, to local metres in place; false when a point cannot be
  // projected or lies beyond +-180/+-90.
  bool Project(double* x, double* y, std::size_t count, std::size_t stride) const;
  // Every point of `geometry` (lines, rings and their collections) in place.
  bool Project(OGRGeometry& geometry) const;

 private:
  pj_ctx* context_ = nullptr;
  PJconsts* projection_ = nullptr;
};

}  // namespace prepdxf
