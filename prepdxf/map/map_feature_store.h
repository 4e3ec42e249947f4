// The map features a conversion keeps for the end of its one read of the
// file: an extract names its aerodrome relations only after all its ways, so
// which feature belongs to which aerodrome is known only once everything is
// read. Each feature is kept as its source holds it, unprojected, in flat
// arrays: 16 bytes a point (24 with heights), 16 a line or ring, 88 a
// feature, and the few tags the drawing needs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/chunked_array.h"
#include "geo/envelope_index.h"

class OGRGeometry;

namespace prepdxf {

enum class StoredShape : std::uint8_t { LineString, MultiLineString, Polygon, MultiPolygon };

// A node, way or relation of the map (n, w, r), or a feature without one (f).
struct MapId {
  char kind = 'f';
  std::int64_t number = 0;
};

inline constexpr std::uint32_t kNoText = 0xFFFFFFFF;

struct StoredFeature {
  std::uint64_t firstPath = 0;
  std::uint64_t firstZ = 0;
  std::uint32_t paths = 0;
  std::uint32_t row = 0;  // the table row that takes it
  // Its extent in the source's coordinates, longitudes unwrapped along it.
  Envelope envelope;
  MapId id;
  std::uint32_t ref = kNoText;  // texts the drawing needs (a runway's ref and width)
  std::uint32_t width = kNoText;
  std::uint16_t layer = 0;  // the source layer, for its transformation
  StoredShape shape = StoredShape::LineString;
  bool hasZ = false;
};

class MapFeatureStore {
 public:
  // Keeps the lines or polygons of `geometry` (already linear); false, with
  // nothing kept, when it holds neither or a line of more than half a
  // million points. `feature` gets its place.
  bool Add(const OGRGeometry& geometry, bool geographic, StoredFeature feature);

  std::size_t Count() const { return features_.Size(); }
  const StoredFeature& Feature(std::size_t index) const { return features_[index]; }
  StoredFeature& Feature(std::size_t index) { return features_[index]; }

  // Moves one point into another frame.
  using PointMap = std::function<void(double& x, double& y)>;

  // The feature as a GDAL geometry of the shape it was read with, each
  // point moved by `map` when one is given.
  std::unique_ptr<OGRGeometry> Geometry(std::size_t index, const PointMap& map = nullptr) const;

  // The points of one line or ring of a feature, as x, y pairs.
  struct Path {
    std::span<const double> xy;
    bool hole = false;
  };
  std::vector<Path> Paths(std::size_t index) const;

  std::uint32_t AddText(std::string_view text);
  std::optional<std::string_view> Text(std::uint32_t id) const;

  std::size_t Points() const { return points_; }
  // The bytes the store's contents take; each array holds up to one block
  // more (8 MB for the points), taken from the system only as it fills.
  std::size_t MemoryBytes() const;

 private:
  struct StoredPath {
    std::uint64_t firstValue;  // into xy_
    std::uint32_t points;
    bool hole;
  };

  bool AddCurve(const OGRGeometry& curve, bool hole, bool geographic, StoredFeature& feature);

  // Blocks of 8 MB for the points, so that a line of up to half a million
  // points stays in one.
  ChunkedArray<double, std::size_t{1} << 20> xy_;
  ChunkedArray<double, std::size_t{1} << 16> z_;
  ChunkedArray<StoredPath, std::size_t{1} << 14> paths_;
  ChunkedArray<StoredFeature, std::size_t{1} << 12> features_;
  std::vector<std::string> texts_;
  std::size_t points_ = 0;
};

}  // namespace prepdxf
