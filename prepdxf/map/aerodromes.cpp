/*
 * Collects the aerodromes of a dataset, picks the largest, and tests whether other geometry
 * touches their areas. Find copies all it needs out of the dataset; Main and Centre then work on
 * those copies in source coordinates. Frame must run before Touches, which looks only at the
 * framed areas and answers false while there are none.
 */
#include "map/aerodromes.h"

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "geo/local_projection.h"
#include "map/feature_tags.h"

namespace prepdxf {

namespace {

// The area is in the square of the source's units, so on a source in degrees it serves for
// comparing, not as square metres.
double AreaOf(const OGRGeometry& geometry) {
  OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
  if (type == wkbPolygon || type == wkbCurvePolygon) return geometry.toCurvePolygon()->get_Area();
  if (type == wkbMultiPolygon || type == wkbMultiSurface) {
    return geometry.toMultiSurface()->get_Area();
  }
  return 0;
}

bool IsPoint(const OGRGeometry& geometry) {
  return wkbFlatten(geometry.getGeometryType()) == wkbPoint;
}

}  // namespace

AerodromeSet::AerodromeSet() = default;
AerodromeSet::~AerodromeSet() = default;
AerodromeSet::AerodromeSet(AerodromeSet&&) noexcept = default;
AerodromeSet& AerodromeSet::operator=(AerodromeSet&&) noexcept = default;

AerodromeSet AerodromeSet::Find(GDALDataset& dataset) {
  AerodromeSet set;
  // Starts from the first feature even if the dataset was partly read; the reset after the loop
  // leaves it rewound for the next reader.
  dataset.ResetReading();
  for (;;) {
    OGRLayer* layer = nullptr;
    OGRFeatureUniquePtr feature(dataset.GetNextFeature(&layer, nullptr, nullptr, nullptr));
    if (!feature) break;
    const OGRGeometry* geometry = feature->GetGeometryRef();
    if (geometry == nullptr || FeatureTag(*feature, "aeroway") != "aerodrome") continue;
    double size = AreaOf(*geometry);
    // Keeps points with size 0, but drops lines and polygons without area.
    if (size <= 0 && !IsPoint(*geometry)) continue;
    Aerodrome aerodrome;
    // The feature is freed at the end of each turn and owns its geometry, so the set needs its own
    // copy.
    aerodrome.geometry.reset(geometry->clone());
    const OGRSpatialReference* source = layer != nullptr ? layer->GetSpatialRef() : nullptr;
    if (source != nullptr) aerodrome.source.reset(source->Clone());
    aerodrome.name = FeatureTag(*feature, "name").value_or("");
    aerodrome.elevation = FeatureTag(*feature, "ele");
    aerodrome.size = size;
    set.aerodromes_.push_back(std::move(aerodrome));
  }
  dataset.ResetReading();
  return set;
}

bool AerodromeSet::HasAreas() const {
  for (const Aerodrome& aerodrome : aerodromes_) {
    if (aerodrome.size > 0) return true;
  }
  return false;
}

const Aerodrome* AerodromeSet::Main() const {
  const Aerodrome* main = nullptr;
  for (const Aerodrome& aerodrome : aerodromes_) {
    // The strict comparison keeps the first of equals; as every point has size 0, the first point
    // wins when there are no areas. The pointer returned is into `aerodromes_`.
    if (main == nullptr || aerodrome.size > main->size) main = &aerodrome;
  }
  return main;
}

std::optional<GeoOrigin> AerodromeSet::Centre() const {
  const Aerodrome* main = Main();
  if (main == nullptr || !IsGeographic(main->source.get())) return std::nullopt;
  OGRPoint centre;
  if (main->geometry->Centroid(&centre) != OGRERR_NONE || centre.IsEmpty()) return std::nullopt;
  // Works on a copy, so the axis order set here does not change the stored source.
  OGRSpatialReference source(*main->source);
  // Both sides use x for longitude and y for latitude; without this, WGS 84 may put latitude first
  // and the centre would come out swapped.
  source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  std::unique_ptr<OGRCoordinateTransformation> toWgs84(
      OGRCreateCoordinateTransformation(&source, &wgs84));
  if (!toWgs84 || centre.transform(toWgs84.get()) != OGRERR_NONE) return std::nullopt;
  return GeoOrigin::FromDegrees(centre.getY(), centre.getX());
}

void AerodromeSet::Frame(const LocalProjection* projection) {
  // Rebuilds the list from the geometry as read, so a second call with another projection does not
  // transform twice.
  framed_.clear();
  for (const Aerodrome& aerodrome : aerodromes_) {
    if (aerodrome.size <= 0) continue;
    std::unique_ptr<OGRGeometry> framed(aerodrome.geometry->clone());
    if (projection != nullptr) {
      std::unique_ptr<OGRCoordinateTransformation> transformation =
          projection->From(aerodrome.source.get());
      // An area that fails to transform is left out; one for which there is no transformation goes
      // in unchanged.
      if (transformation && !TransformGeometry(*framed, *transformation)) continue;
    }
    framed_.push_back(std::move(framed));
  }
}

bool AerodromeSet::Touches(const OGRGeometry& geometry) const {
  for (const auto& area : framed_) {
    if (area->Intersects(&geometry)) return true;
  }
  return false;
}

}  // namespace prepdxf
