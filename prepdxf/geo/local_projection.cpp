/*
 * Makes GDAL transformations into metres around an origin and applies them to points and
 * geometries. The constructor sets up the target reference, From pairs it with a source,
 * LayerTransformation picks the source for a layer, and TransformGeometry runs the result. Source
 * and target both have X as longitude or easting, so coordinates pass through without swapping.
 */
#include "geo/local_projection.h"

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "base/console_report.h"
#include "short_text.h"

namespace prepdxf {

namespace {

// Works on a copy, so that the reference handed in, which may belong to a layer, keeps its own
// axis order.
std::unique_ptr<OGRSpatialReference> TraditionalOrder(const OGRSpatialReference& reference) {
  auto copy = std::make_unique<OGRSpatialReference>(reference);
  // X is always the longitude or the easting, whatever the authority says.
  copy->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return copy;
}

}  // namespace

bool IsGeographic(const OGRSpatialReference* reference) {
  return reference != nullptr && reference->IsGeographic();
}

bool IsGeographicLayer(OGRLayer& layer) {
  if (!IsGeographic(layer.GetSpatialRef())) return false;
  // Map data (OSM) would be read through once more for its extent; it is in
  // degrees by definition.
  GDALDataset* dataset = layer.GetDataset();
  const bool mapData = dataset != nullptr && dataset->GetDriver() != nullptr &&
                       std::string_view(dataset->GetDriver()->GetDescription()) == "OSM";
  OGREnvelope extent;
  // TRUE lets GDAL read through the features when it has no quicker way to the extent. If it still
  // finds none, the word of the reference stands.
  if (mapData || layer.GetExtent(&extent, TRUE) != OGRERR_NONE) return true;
  return extent.MinX >= -180 && extent.MaxX <= 180 && extent.MinY >= -90 && extent.MaxY <= 90;
}

LocalProjection::LocalProjection(const GeoOrigin& origin)
    : origin_(origin), local_(std::make_unique<OGRSpatialReference>()) {
  local_->SetWellKnownGeogCS("WGS84");
  local_->SetAE(origin.Latitude(), origin.Longitude(), 0, 0);
  local_->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  // Comes last because From reads local_ as its target. The result may be null, which Project
  // checks for.
  fromWgs84_ = From(&wgs84);
}

// Defined here because the header only forward-declares the GDAL types, and the unique_ptr members
// need them complete to delete them.
LocalProjection::~LocalProjection() = default;

std::unique_ptr<OGRCoordinateTransformation> LocalProjection::From(
    const OGRSpatialReference* source) const {
  if (source == nullptr) return nullptr;
  std::unique_ptr<OGRSpatialReference> ordered = TraditionalOrder(*source);
  // GDAL clones both references into the transformation, so `ordered` may go out of scope on
  // return.
  return std::unique_ptr<OGRCoordinateTransformation>(
      OGRCreateCoordinateTransformation(ordered.get(), local_.get()));
}

// x and y are overwritten even when the result is false; use them only after true.
bool LocalProjection::Project(double longitude, double latitude, double& x, double& y) const {
  if (!fromWgs84_) return false;
  x = longitude;
  y = latitude;
  return fromWgs84_->Transform(1, &x, &y) != 0 && std::isfinite(x) && std::isfinite(y);
}

std::unique_ptr<OGRCoordinateTransformation> LayerTransformation(const LocalProjection* projection,
                                                                 OGRLayer& layer, bool inDegrees) {
  if (projection == nullptr) return nullptr;
  const OGRSpatialReference* source = layer.GetSpatialRef();
  OGRSpatialReference wgs84;
  // A layer that is already geographic keeps its own datum; only a missing or non-geographic
  // reference is replaced. `wgs84` is declared outside this block because `source` points to it
  // until From has run.
  if (inDegrees && !IsGeographic(source)) {
    wgs84.SetWellKnownGeogCS("WGS84");
    source = &wgs84;
  }
  std::unique_ptr<OGRCoordinateTransformation> transformation = projection->From(source);
  if (!transformation) {
    ReportWarning("layer ", layer.GetName(),
                  source == nullptr ? " has no spatial reference"
                                    : " has a spatial reference PROJ cannot use",
                  ": its coordinates are taken as metres around the origin");
  }
  return transformation;
}

bool TransformGeometry(OGRGeometry& geometry, OGRCoordinateTransformation& transformation) {
  // PROJ takes a longitude beyond 180 round the earth once more, and fails
  // a latitude beyond 90 with an error of its own.
  if (IsGeographic(transformation.GetSourceCS())) {
    OGREnvelope extent;
    geometry.getEnvelope(&extent);
    // Written as a negated "all within", so that a NaN bound is refused too. The geometry is still
    // untouched at this return.
    if (!(extent.MinX >= -180 && extent.MaxX <= 180 && extent.MinY >= -90 && extent.MaxY <= 90)) {
      return false;
    }
  }
  return geometry.transform(&transformation) == OGRERR_NONE;
}

}  // namespace prepdxf
