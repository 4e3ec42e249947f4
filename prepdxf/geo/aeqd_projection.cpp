#include "geo/aeqd_projection.h"

#include <ogr_geometry.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace prepdxf {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

// One context for every origin a thread projects around (PROJ's contexts are
// not shared between threads): making one reads PROJ's settings.
class ThreadContext {
 public:
  ThreadContext() : context_(proj_context_create()) {
    // Failures are the caller's to report, never PROJ's own lines on stderr.
    if (context_ != nullptr) proj_log_level(context_, PJ_LOG_NONE);
  }
  ~ThreadContext() {
    if (context_ != nullptr) proj_context_destroy(context_);
  }
  ThreadContext(const ThreadContext&) = delete;
  ThreadContext& operator=(const ThreadContext&) = delete;

  PJ_CONTEXT* Get() const { return context_; }

 private:
  PJ_CONTEXT* context_;
};

PJ_CONTEXT* ThisThreadsContext() {
  thread_local ThreadContext context;
  return context.Get();
}

}  // namespace

AeqdProjection::AeqdProjection(const GeoOrigin& origin) : context_(ThisThreadsContext()) {
  if (context_ == nullptr) return;
  // As GDAL hands it to PROJ for the same origin: the ellipsoid of WGS 84,
  // no false easting or northing, metres, the origin to 15 digits. Given as
  // words, PROJ takes it in half the time it takes to read it from one text.
  char latitude[48];
  char longitude[48];
  std::snprintf(latitude, sizeof latitude, "lat_0=%.15g", origin.Latitude());
  std::snprintf(longitude, sizeof longitude, "lon_0=%.15g", origin.Longitude());
  char aeqd[] = "proj=aeqd";
  char ellipsoid[] = "ellps=WGS84";
  char* words[] = {aeqd, latitude, longitude, ellipsoid};
  projection_ = proj_create_argv(context_, 4, words);
}

AeqdProjection::~AeqdProjection() {
  if (projection_ != nullptr) proj_destroy(projection_);
}

bool AeqdProjection::Project(double* x, double* y, std::size_t count, std::size_t stride) const {
  if (projection_ == nullptr) return false;
  for (std::size_t i = 0; i < count; ++i) {
    double& lon = x[i * stride];
    double& lat = y[i * stride];
    if (!(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90)) return false;
    // As PROJ's own unit conversion does it, one multiplication.
    lon *= kRadiansPerDegree;
    lat *= kRadiansPerDegree;
  }
  const std::size_t bytes = stride * sizeof(double);
  if (proj_trans_generic(projection_, PJ_FWD, x, bytes, count, y, bytes, count, nullptr, 0, 0,
                         nullptr, 0, 0) != count) {
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(x[i * stride]) || !std::isfinite(y[i * stride])) return false;
  }
  return true;
}

bool AeqdProjection::Project(OGRGeometry& geometry) const {
  const OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
  if (type == wkbLineString || type == wkbLinearRing) {
    OGRSimpleCurve& curve = *geometry.toSimpleCurve();
    const int count = curve.getNumPoints();
    std::vector<double> xy(2 * static_cast<std::size_t>(count));
    curve.getPoints(xy.data(), 2 * sizeof(double), xy.data() + 1, 2 * sizeof(double));
    if (!Project(xy.data(), xy.data() + 1, xy.size() / 2, 2)) return false;
    for (int i = 0; i < count; ++i) {
      const auto at = 2 * static_cast<std::size_t>(i);
      if (curve.Is3D()) {
        curve.setPoint(i, xy[at], xy[at + 1], curve.getZ(i));
      } else {
        curve.setPoint(i, xy[at], xy[at + 1]);
      }
    }
    return true;
  }
  if (type == wkbPolygon) {
    for (OGRLinearRing* ring : *geometry.toPolygon()) {
      if (!Project(*ring)) return false;
    }
    return true;
  }
  if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
    for (OGRGeometry* part : *geometry.toGeometryCollection()) {
      if (!Project(*part)) return false;
    }
    return true;
  }
  return false;
}

}  // namespace prepdxf
