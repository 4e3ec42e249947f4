// The map tests' helpers: the fixtures, the local position of a point as the
// geodesic gives it, and the runvane lines a test looks for.
#pragma once

#include <geodesic.h>

#include <cmath>
#include <string>
#include <string_view>

#include "prepdxf_run.h"
#include "text_helpers.h"

namespace prepdxf_test {

inline const std::string kMapDir = std::string(FIXTURES_DIR) + "/prepdxf/map/";
inline const std::string kAirport = kMapDir + "airport.osm";

// Local metres of a point as the projection centred on `origin` gives them:
// its geodesic distance and azimuth from the origin.
inline RoundedPoint LocalPosition(double originLat, double originLon, double lat, double lon) {
  geod_geodesic geod{};
  geod_init(&geod, 6378137, 1 / 298.257223563);
  double metres = 0;
  double azimuth = 0;
  geod_inverse(&geod, originLat, originLon, lat, lon, &metres, &azimuth, nullptr);
  constexpr double kRadians = 3.14159265358979323846 / 180;
  return {scenery::RoundCoordinate(metres * std::sin(azimuth * kRadians)),
          scenery::RoundCoordinate(metres * std::cos(azimuth * kRadians))};
}

inline std::string ScasmVertex(const RoundedPoint& p, int number) {
  return std::string(scenery::PadLeft(scenery::IntToText(p.first), 10).view()) + "          0" +
         std::string(scenery::PadLeft(scenery::IntToText(p.second), 10).view()) + "  ; " +
         std::to_string(number) + "\r\n";
}

inline std::string Processed(int count, std::string_view words) {
  std::string figure = std::to_string(count);
  return "Processed:" + std::string(7 - figure.size(), ' ') + figure + std::string(words) + "\n";
}

}  // namespace prepdxf_test
