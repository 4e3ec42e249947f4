/*
 * Projects WGS 84 layers directly and other layers through one transformation each, made by
 * Prepare or on first use.
 */
#include "map/map_projection.h"

#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "geo/local_projection.h"

namespace prepdxf {

MapProjection::MapProjection(const GeoOrigin& origin, const MapRead& read, bool inDegrees)
    : origin_(origin),
      read_(read),
      inDegrees_(inDegrees),
      direct_(origin),
      layers_(read.layers.size()),
      made_(read.layers.size(), false) {}

MapProjection::~MapProjection() = default;

void MapProjection::Prepare() {
  for (std::size_t layer = 0; layer < read_.layers.size(); ++layer) {
    // When the direct projection is not valid, WGS 84 layers get a transformation too.
    if (made_[layer] || (read_.layers[layer].wgs84 && direct_.Valid())) continue;
    if (!local_) local_ = std::make_unique<LocalProjection>(origin_);
    layers_[layer] = LayerTransformation(local_.get(), *read_.layers[layer].layer, inDegrees_);
    // Set even if the transformation came out null, so that it is not tried again.
    made_[layer] = true;
  }
}

bool MapProjection::Project(std::uint16_t layer, OGRGeometry& geometry) {
  if (read_.layers[layer].wgs84 && direct_.Valid()) return direct_.Project(geometry);
  // Makes the transformations of all layers still lacking one, not just this one.
  if (!made_[layer]) Prepare();
  // A layer without a usable reference is taken as local metres already.
  if (!layers_[layer]) return true;
  return TransformGeometry(geometry, *layers_[layer]);
}

}  // namespace prepdxf
