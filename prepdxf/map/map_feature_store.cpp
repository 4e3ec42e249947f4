/*
 * Flattens lines and polygons into shared arrays of coordinates, heights, paths and feature
 * records, and rebuilds GDAL geometries from them. Add writes a feature's paths one after another
 * through AddCurve and pushes the record last, so the record's start indexes and path count are
 * what lead back to its data. Heights carry no index per path: Geometry has to read them in the
 * order AddCurve wrote them, starting at firstZ.
 */
#include "map/map_feature_store.h"

#include <ogr_geometry.h>

#include "geo/longitude_unwrap.h"

namespace prepdxf {

// The sizes the header states.
static_assert(sizeof(StoredFeature) <= 88);

// Stores the coordinates as read; only the extent uses unwrapped longitudes. The x, y pairs need
// one unbroken run, because GDAL fills them through a single pointer, so a curve for which
// AppendRun gives no run is refused.
bool MapFeatureStore::AddCurve(const OGRGeometry& geometry, bool hole, bool geographic,
                               StoredFeature& feature) {
  const OGRSimpleCurve& curve = *geometry.toSimpleCurve();
  const int count = curve.getNumPoints();
  const auto points = static_cast<std::size_t>(count);
  const std::optional<std::size_t> first = xy_.AppendRun(2 * points);
  if (!first) return false;
  const std::span<double> xy = xy_.Run(*first, 2 * points);
  constexpr int kStride = 2 * sizeof(double);
  // Both strides are 16 bytes, so x values land at 0, 2, 4 and y values at 1, 3, 5 of the run.
  curve.getPoints(xy.data(), kStride, xy.data() + 1, kStride);
  if (feature.hasZ) {
    for (int i = 0; i < count; ++i) z_.PushBack(curve.getZ(i));
  }
  paths_.PushBack(StoredPath{*first, static_cast<std::uint32_t>(count), hole});
  points_ += points;
  ++feature.paths;
  // The extent is taken along the path, so that one crossing the meridian
  // spans a few metres, not the earth.
  double previous = count > 0 ? xy[0] : 0;
  // A later path of the same feature starts near the middle of the extent so far. With an extent
  // around 179.9, a ring starting at -179.9 then counts as 180.1 and does not stretch the extent
  // round the earth.
  if (geographic && !feature.envelope.Empty()) {
    previous = UnwrappedLongitude(previous, (feature.envelope.minX + feature.envelope.maxX) / 2);
  }
  for (std::size_t i = 0; i < xy.size(); i += 2) {
    const double x = geographic ? UnwrappedLongitude(xy[i], previous) : xy[i];
    feature.envelope.Include(x, xy[i + 1]);
    previous = x;
  }
  return true;
}

// The place, shape, height flag and extent in `feature` are overwritten here; its row, layer, id
// and texts stay as the caller set them.
bool MapFeatureStore::Add(const OGRGeometry& geometry, bool geographic, StoredFeature feature) {
  feature.firstPath = paths_.Size();
  feature.firstZ = z_.Size();
  feature.paths = 0;
  feature.hasZ = geometry.Is3D();
  feature.envelope = Envelope{};
  bool complete = true;
  switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
      feature.shape = StoredShape::LineString;
      complete = AddCurve(geometry, false, geographic, feature);
      break;
    case wkbMultiLineString:
      feature.shape = StoredShape::MultiLineString;
      for (const OGRLineString* line : *geometry.toMultiLineString()) {
        // The call stands left of &&, so the remaining lines are still visited after one was
        // refused, while the result stays false.
        complete = AddCurve(*line, false, geographic, feature) && complete;
      }
      break;
    case wkbPolygon:
    case wkbTriangle:
      feature.shape = StoredShape::Polygon;
      // A triangle is a polygon of GDAL's own.
      for (const OGRLinearRing* ring : static_cast<const OGRPolygon&>(geometry)) {
        // The first ring is the outer one: feature.paths is still 0 when this argument is
        // evaluated, and AddCurve then raises it.
        complete = AddCurve(*ring, feature.paths > 0, geographic, feature) && complete;
      }
      break;
    case wkbMultiPolygon:
      feature.shape = StoredShape::MultiPolygon;
      for (const OGRPolygon* polygon : *geometry.toMultiPolygon()) {
        // feature.paths counts across all the polygons here, so it cannot tell an outer ring; each
        // polygon starts its own flag.
        bool hole = false;
        for (const OGRLinearRing* ring : *polygon) {
          complete = AddCurve(*ring, hole, geographic, feature) && complete;
          hole = true;
        }
      }
      break;
    default:
      return false;
  }
  if (!complete) return false;
  features_.PushBack(feature);
  return true;
}

// The spans point into the store's own blocks; no coordinates are copied.
std::vector<MapFeatureStore::Path> MapFeatureStore::Paths(std::size_t index) const {
  const StoredFeature& feature = features_[index];
  std::vector<Path> paths;
  for (std::uint64_t p = feature.firstPath; p < feature.firstPath + feature.paths; ++p) {
    const StoredPath& path = paths_[p];
    paths.push_back(Path{xy_.Run(path.firstValue, 2 * std::size_t{path.points}), path.hole});
  }
  return paths;
}

std::unique_ptr<OGRGeometry> MapFeatureStore::Geometry(std::size_t index,
                                                       const PointMap& map) const {
  const StoredFeature& feature = features_[index];
  // Runs on across all paths of the feature, so fill must be called once per path and in stored
  // order, or heights would land on other points.
  std::uint64_t z = feature.firstZ;
  auto fill = [&](OGRSimpleCurve& curve, const StoredPath& path) {
    curve.setNumPoints(static_cast<int>(path.points), FALSE);
    for (std::uint32_t i = 0; i < path.points; ++i) {
      double x = xy_[path.firstValue + 2 * i];
      double y = xy_[path.firstValue + 2 * i + 1];
      // The map moves x and y only; a height passes through unchanged.
      if (map) map(x, y);
      if (feature.hasZ) {
        curve.setPoint(static_cast<int>(i), x, y, z_[z++]);
      } else {
        curve.setPoint(static_cast<int>(i), x, y);
      }
    }
  };
  const auto first = feature.firstPath;
  const auto end = feature.firstPath + feature.paths;
  switch (feature.shape) {
    case StoredShape::LineString: {
      auto line = std::make_unique<OGRLineString>();
      if (feature.paths > 0) fill(*line, paths_[first]);
      return line;
    }
    case StoredShape::MultiLineString: {
      auto lines = std::make_unique<OGRMultiLineString>();
      for (auto p = first; p < end; ++p) {
        auto line = std::make_unique<OGRLineString>();
        fill(*line, paths_[p]);
        lines->addGeometryDirectly(line.release());
      }
      return lines;
    }
    case StoredShape::Polygon:
    case StoredShape::MultiPolygon: {
      auto polygons = std::make_unique<OGRMultiPolygon>();
      std::unique_ptr<OGRPolygon> polygon;
      for (auto p = first; p < end; ++p) {
        // Each outer ring closes the polygon before it and opens a new one: outer, hole, outer
        // gives two polygons. This relies on Add storing an outer ring ahead of its holes.
        if (!paths_[p].hole) {
          if (polygon) polygons->addGeometryDirectly(polygon.release());
          polygon = std::make_unique<OGRPolygon>();
        }
        auto ring = std::make_unique<OGRLinearRing>();
        fill(*ring, paths_[p]);
        polygon->addRingDirectly(ring.release());
      }
      // A single polygon is returned by itself, not inside the collection; without any ring it is
      // an empty polygon.
      if (feature.shape == StoredShape::Polygon) {
        return polygon ? std::unique_ptr<OGRGeometry>(std::move(polygon))
                       : std::make_unique<OGRPolygon>();
      }
      if (polygon) polygons->addGeometryDirectly(polygon.release());
      return polygons;
    }
  }
  return nullptr;
}

std::uint32_t MapFeatureStore::AddText(std::string_view text) {
  texts_.emplace_back(text);
  return static_cast<std::uint32_t>(texts_.size() - 1);
}

// The view refers to the stored string, and AddText may move the strings as the vector grows, so
// do not hold a view across it.
std::optional<std::string_view> MapFeatureStore::Text(std::uint32_t id) const {
  if (id == kNoText || id >= texts_.size()) return std::nullopt;
  return texts_[id];
}

std::size_t MapFeatureStore::MemoryBytes() const {
  std::size_t bytes = xy_.Size() * sizeof(double) + z_.Size() * sizeof(double) +
                      paths_.Size() * sizeof(StoredPath) +
                      features_.Size() * sizeof(StoredFeature) +
                      texts_.size() * sizeof(std::string);
  // Text of up to 15 characters is taken to lie inside the string object, which sizeof has counted
  // already; a capacity of 31 adds 31 bytes.
  for (const std::string& text : texts_) bytes += text.capacity() > 15 ? text.capacity() : 0;
  return bytes;
}

}  // namespace prepdxf
