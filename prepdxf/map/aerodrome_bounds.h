// What belongs to each aerodrome. An aerodrome mapped as an area is bounded
// by it; one mapped as a point by its own runways, taxiways and aprons (the
// aeroway features within 5 km of it) grown by 250 m, else by 3 km around
// it. A feature of the table belongs to an aerodrome when it touches the
// bound; a road (a highway of any kind) when it comes within 250 m of it,
// so that the airport's roads come and the town's stay away.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/metre_frame.h"
#include "map/map_reading.h"

namespace prepdxf {

inline constexpr double kPointSearchMetres = 5000;
inline constexpr double kBoundGrowthMetres = 250;
inline constexpr double kPointRadiusMetres = 3000;

enum class BoundKind { Area, Features, Radius };

struct AerodromeBound {
  BoundKind kind = BoundKind::Radius;
  // The aeroway features that bound an aerodrome mapped as a point.
  std::vector<std::uint32_t> bounding;
  // Square metres of the area; 0 for a point (AerodromeBounder::GroundCovered
  // measures the ground its features cover).
  double size = 0;
  // Its centre as the source gives places: the centroid of its area (on a
  // source in degrees, with longitudes unwrapped and then taken back within
  // +-180), or its point.
  double centreX = 0;
  double centreY = 0;
  // The features of the store that belong to it, in the order read.
  std::vector<std::uint32_t> features;
};

// Roads come within kBoundGrowthMetres of a bound; other rows must touch it.
bool IsRoadRow(const TagRow& row);
// The rows whose features bound an aerodrome mapped as a point.
bool BoundsPointAerodrome(const TagRow& row);

class SegmentReach;

class AerodromeBounder {
 public:
  AerodromeBounder(const MapRead& read, const std::vector<TagRow>& rows);
  AerodromeBounder(const AerodromeBounder&) = delete;
  AerodromeBounder& operator=(const AerodromeBounder&) = delete;

  // The bound of read.aerodromes[aerodromeIndex].
  AerodromeBound Bound(std::size_t aerodromeIndex) const;
  // The bound of a point aerodrome at a place of `layer`'s coordinates (the
  // origin of a map that names no aerodrome).
  AerodromeBound BoundAround(double x, double y, std::uint16_t layer) const;
  // Square metres of a bound: an area's, or the ground a point's own
  // features cover once grown (0 for a radius).
  double GroundCovered(const AerodromeBound& bound) const;

 private:
  // The features whose extents meet an envelope of a frame's metres.
  std::vector<std::uint32_t> Near(const MetreFrame& frame, const Envelope& metres) const;
  // Adds to `result` the features within reach of `bound`: roads within
  // `roadReach` metres, others within `featureReach`.
  void Belonging(const MetreFrame& frame, const SegmentReach& bound, double featureReach,
                 double roadReach, AerodromeBound& result) const;

  const MapRead& read_;
  const std::vector<TagRow>& rows_;
  EnvelopeIndex features_;
};

}  // namespace prepdxf
