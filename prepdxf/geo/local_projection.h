// Local metres around a reference point: an azimuthal equidistant projection
// on the WGS 84 ellipsoid centred on the origin, X east and Y north, through
// GDAL's spatial references. Sources with a spatial reference of their own
// (geographic or projected) are transformed into it.
#pragma once

#include <memory>

#include "geo/geo_origin.h"

class OGRCoordinateTransformation;
class OGRGeometry;
class OGRLayer;
class OGRSpatialReference;

namespace prepdxf {

// A spatial reference in longitude and latitude.
bool IsGeographic(const OGRSpatialReference* reference);
// A layer in longitude and latitude: its spatial reference says so, and its
// extent (where GDAL knows it without reading) does not say otherwise, as
// it does for GeoJSON written in metres against the format's own rule.
bool IsGeographicLayer(OGRLayer& layer);

class LocalProjection {
 public:
  explicit LocalProjection(const GeoOrigin& origin);
  ~LocalProjection();
  LocalProjection(const LocalProjection&) = delete;
  LocalProjection& operator=(const LocalProjection&) = delete;

  const GeoOrigin& Origin() const { return origin_; }

  // The transformation from `source` into local metres; null when `source`
  // is null (the layer is taken as local metres already) or cannot be
  // transformed.
  std::unique_ptr<OGRCoordinateTransformation> From(const OGRSpatialReference* source) const;

  // Longitude and latitude in degrees to local metres; false when PROJ fails.
  bool Project(double longitude, double latitude, double& x, double& y) const;

 private:
  GeoOrigin origin_;
  std::unique_ptr<OGRSpatialReference> local_;
  std::unique_ptr<OGRCoordinateTransformation> fromWgs84_;
};

// The transformation of one source layer into local metres; null without a
// projection, or (with a warning) when the layer has no usable spatial
// reference, its coordinates then being taken as local metres already. With
// `inDegrees` (--units degrees) a layer whose reference is not in longitude
// and latitude is taken as WGS 84 longitude and latitude.
std::unique_ptr<OGRCoordinateTransformation> LayerTransformation(const LocalProjection* projection,
                                                                 OGRLayer& layer,
                                                                 bool inDegrees = false);

// Transforms `geometry` in place; false when a point cannot be transformed,
// or lies beyond ±180/±90 of a source in longitude and latitude.
bool TransformGeometry(OGRGeometry& geometry, OGRCoordinateTransformation& transformation);

}  // namespace prepdxf
