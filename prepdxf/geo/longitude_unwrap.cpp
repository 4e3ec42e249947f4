/*
 * Moves longitudes by whole turns of 360 degrees; values that are not finite stay as they are.
 */
#include "geo/longitude_unwrap.h"

#include <cmath>

namespace prepdxf {

double UnwrappedLongitude(double longitude, double around) {
  if (!std::isfinite(longitude) || !std::isfinite(around)) return longitude;
  // For -179.99 around 179.99 the quotient rounds to -1 turn, which gives 180.01.
  const double turns = std::round((longitude - around) / 360);
  return longitude - turns * 360;
}

double NormalisedLongitude(double longitude) {
  if (!std::isfinite(longitude)) return longitude;
  double normal = std::fmod(longitude, 360);
  if (normal > 180) normal -= 360;
  if (normal <= -180) normal += 360;
  return normal;
}

void UnwrapAlong(std::span<double> xy) {
  // Goes forward in place, so each longitude is compared with a predecessor already unwrapped.
  for (std::size_t i = 2; i < xy.size(); i += 2) {
    xy[i] = UnwrappedLongitude(xy[i], xy[i - 2]);
  }
}

}  // namespace prepdxf
