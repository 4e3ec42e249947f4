// The reference point of a map conversion: the drawing's 0,0 and the
// translators' reference point, kept to a whole number of hundredths of an
// arc-second so that both name exactly the same place.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "short_text.h"

namespace prepdxf {

class GeoOrigin {
 public:
  // Rounds to the nearest 0.01 arc-second. Latitude within +-90, longitude
  // within +-180 (180 and -180 are the same meridian).
  static std::optional<GeoOrigin> FromDegrees(double latitude, double longitude);
  // "LAT,LON" in decimal degrees.
  static std::optional<GeoOrigin> Parse(std::string_view text);

  double Latitude() const;
  double Longitude() const;

  struct Sexagesimal {
    scenery::ShortText degrees;
    scenery::ShortText minutes;
    scenery::ShortText seconds;  // always two decimals
    bool negative = false;       // south or west
  };
  Sexagesimal LatitudeParts() const { return Parts(latitude_); }
  Sexagesimal LongitudeParts() const { return Parts(longitude_); }

  // For the console: 47 0 18.00 N, 8 0 36.00 E (47.005, 8.01).
  scenery::ShortText Text() const;

 private:
  GeoOrigin(std::int64_t latitude, std::int64_t longitude)
      : latitude_(latitude), longitude_(longitude) {}
  static Sexagesimal Parts(std::int64_t hundredths);

  // Hundredths of an arc-second.
  std::int64_t latitude_;
  std::int64_t longitude_;
};

}  // namespace prepdxf
