/*
 * Converts between degrees and metres with two factors that Around works out once, at the centre's
 * latitude. ToMetres applies them to a point and SourceEnvelope undoes them for an envelope; a
 * frame that is not geographic hands both back unchanged.
 */
#include "geo/metre_frame.h"

#include <algorithm>
#include <cmath>

#include "geo/longitude_unwrap.h"

namespace prepdxf {

namespace {

constexpr double kSemiMajorAxis = 6378137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

}  // namespace

MetreFrame MetreFrame::Around(double x, double y, bool geographic) {
  MetreFrame frame;
  frame.geographic_ = geographic;
  if (!geographic) return frame;
  frame.x0_ = x;
  frame.y0_ = y;
  const double e2 = kFlattening * (2 - kFlattening);
  const double sine = std::sin(y * kRadiansPerDegree);
  const double w = std::sqrt(1 - e2 * sine * sine);
  // The meridian's and the prime vertical's radius of curvature.
  frame.metresPerY_ = kSemiMajorAxis * (1 - e2) / (w * w * w) * kRadiansPerDegree;
  // The cosine falls to about 0 at a pole; the floor of 1e-3 keeps SourceEnvelope from dividing by
  // nothing.
  frame.metresPerX_ =
      std::max(kSemiMajorAxis / w * std::cos(y * kRadiansPerDegree) * kRadiansPerDegree, 1e-3);
  return frame;
}

void MetreFrame::ToMetres(double& x, double& y) const {
  if (!geographic_) return;
  x = (UnwrappedLongitude(x, x0_) - x0_) * metresPerX_;
  y = (y - y0_) * metresPerY_;
}

// Longitudes may run past 180: around 179.9 on the equator, a maxX of 22264 metres comes back as
// about 180.1.
Envelope MetreFrame::SourceEnvelope(const Envelope& metres) const {
  if (!geographic_ || metres.Empty()) return metres;
  Envelope source{x0_ + metres.minX / metresPerX_, y0_ + metres.minY / metresPerY_,
                  x0_ + metres.maxX / metresPerX_, y0_ + metres.maxY / metresPerY_};
  // Near a pole a few kilometres span every longitude.
  source.minX = std::max(source.minX, x0_ - 180);
  source.maxX = std::min(source.maxX, x0_ + 180);
  return source;
}

}  // namespace prepdxf
