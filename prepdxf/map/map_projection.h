// The projection of a map drawing's features into metres around its origin,
// layer by layer: WGS 84 longitude and latitude straight through PROJ, any
// other spatial reference through GDAL's transformation of it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geo/aeqd_projection.h"
#include "geo/geo_origin.h"
#include "map/map_reading.h"

class OGRCoordinateTransformation;
class OGRGeometry;

namespace prepdxf {

class LocalProjection;

// Used on one thread at a time.
class MapProjection {
 public:
  // `inDegrees`: --units degrees, a layer without a reference in longitude
  // and latitude taken as WGS 84 ones.
  MapProjection(const GeoOrigin& origin, const MapRead& read, bool inDegrees);
  ~MapProjection();
  MapProjection(const MapProjection&) = delete;
  MapProjection& operator=(const MapProjection&) = delete;

  // Makes GDAL's transformations of the layers that need one now, which
  // may warn of a layer's reference, so that Project says nothing.
  void Prepare();

  // A feature of read.layers[layer] in place; false when it cannot be
  // projected (its coordinates then are no longer of use).
  bool Project(std::uint16_t layer, OGRGeometry& geometry);

 private:
  GeoOrigin origin_;
  const MapRead& read_;
  bool inDegrees_;
  AeqdProjection direct_;
  // Made the first time a layer needs them.
  std::unique_ptr<LocalProjection> local_;
  std::vector<std::unique_ptr<OGRCoordinateTransformation>> layers_;
  std::vector<bool> made_;
};

}  // namespace prepdxf
