// The aerodromes (aeroway=aerodrome) of map data: their areas bound what a
// map conversion keeps, the largest gives the origin and the field elevation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/geo_origin.h"

class GDALDataset;
class OGRGeometry;
class OGRSpatialReference;

namespace prepdxf {

class LocalProjection;

struct Aerodrome {
  std::unique_ptr<OGRGeometry> geometry;        // as read (an area or a point)
  std::unique_ptr<OGRSpatialReference> source;  // of its layer, if any
  std::string name;
  std::optional<std::string> elevation;  // the ele tag
  double size = 0;                       // area in source units; 0 for a point
};

class AerodromeSet {
 public:
  AerodromeSet();
  ~AerodromeSet();
  AerodromeSet(AerodromeSet&&) noexcept;
  AerodromeSet& operator=(AerodromeSet&&) noexcept;

  // One pass over every feature of `dataset`.
  static AerodromeSet Find(GDALDataset& dataset);

  bool Empty() const { return aerodromes_.empty(); }
  bool HasAreas() const;
  // The largest area, else the first point.
  const Aerodrome* Main() const;
  // The centroid of Main() in WGS 84, if it has a geographic source.
  std::optional<GeoOrigin> Centre() const;

  // Brings the areas into the frame the features are compared in (local
  // metres, or unchanged without a projection).
  void Frame(const LocalProjection* projection);
  // Whether `geometry` (in that frame) touches any aerodrome area.
  bool Touches(const OGRGeometry& geometry) const;

 private:
  std::vector<Aerodrome> aerodromes_;
  std::vector<std::unique_ptr<OGRGeometry>> framed_;
};

}  // namespace prepdxf
