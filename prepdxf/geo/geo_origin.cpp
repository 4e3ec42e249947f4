/*
 * Keeps a latitude and longitude as two whole counts of hundredths of an arc-second and gives them
 * back as degrees, as sexagesimal parts or as console text. Parse hands its two numbers to
 * FromDegrees, which holds the range check and the rounding, so both ways in meet the same limits.
 * What comes out is worked out from the rounded counts, not from the input.
 */
#include "geo/geo_origin.h"

#include <charconv>
#include <cmath>

#include "base/coordinate_text.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

constexpr double kHundredthsPerDegree = 360000;

// The whole text has to be one number. std::from_chars skips no blanks, so "47.005, 8.01" fails at
// the blank after the comma; it does accept "inf" and "nan", hence the test for a finite value.
std::optional<double> ParseDegrees(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

scenery::ShortText TwoDigits(std::int64_t value) {
  scenery::ShortText text = scenery::WideIntToText(static_cast<std::uint64_t>(value));
  return value < 10 ? scenery::Concat("0", text) : text;
}

}  // namespace

std::optional<GeoOrigin> GeoOrigin::FromDegrees(double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 ||
      std::fabs(longitude) > 180) {
    return std::nullopt;
  }
  return GeoOrigin(std::llround(latitude * kHundredthsPerDegree),
                   std::llround(longitude * kHundredthsPerDegree));
}

std::optional<GeoOrigin> GeoOrigin::Parse(std::string_view text) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::optional<double> latitude = ParseDegrees(text.substr(0, comma));
  std::optional<double> longitude = ParseDegrees(text.substr(comma + 1));
  if (!latitude || !longitude) return std::nullopt;
  return FromDegrees(*latitude, *longitude);
}

double GeoOrigin::Latitude() const {
  return static_cast<double>(latitude_) / kHundredthsPerDegree;
}

double GeoOrigin::Longitude() const {
  return static_cast<double>(longitude_) / kHundredthsPerDegree;
}

// 16921800 (47.005 degrees) gives 47 degrees, rest 1800, then 0 minutes, then 18 and 00: "18.00"
// seconds. The sign travels apart from the digits, as -0.5 degrees has "0" degrees and could not
// show it there.
GeoOrigin::Sexagesimal GeoOrigin::Parts(std::int64_t hundredths) {
  Sexagesimal parts;
  parts.negative = hundredths < 0;
  std::int64_t rest = parts.negative ? -hundredths : hundredths;
  parts.degrees = scenery::WideIntToText(static_cast<std::uint64_t>(rest / 360000));
  rest %= 360000;
  parts.minutes = scenery::WideIntToText(static_cast<std::uint64_t>(rest / 6000));
  rest %= 6000;
  parts.seconds = scenery::Concat(scenery::WideIntToText(static_cast<std::uint64_t>(rest / 100)),
                                  ".", TwoDigits(rest % 100));
  return parts;
}

scenery::ShortText GeoOrigin::Text() const {
  Sexagesimal lat = LatitudeParts();
  Sexagesimal lon = LongitudeParts();
  return scenery::Concat(lat.degrees, " ", lat.minutes, " ", lat.seconds,
                         lat.negative ? " S" : " N", ", ", lon.degrees, " ", lon.minutes, " ",
                         lon.seconds, lon.negative ? " W" : " E", " (", CoordinateText(Latitude()),
                         ", ", CoordinateText(Longitude()), ")");
}

}  // namespace prepdxf
