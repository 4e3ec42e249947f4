/*
 * Works out the ground an aerodrome takes up and the features that belong to it. Bound uses the
 * aerodrome's own outline where it has one; otherwise BoundAround joins the aeroway features near
 * its point, or settles for a radius. Both lay a metre frame around the centre and finish in
 * Belonging, which draws candidates from the envelope index through Near and then tests real
 * distances. GroundCovered takes such a result later and gives its area.
 */
#include "map/aerodrome_bounds.h"

#include <ogr_api.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "geo/longitude_unwrap.h"
#include "geo/metre_frame.h"
#include "geo/segment_reach.h"

namespace prepdxf {

namespace {

// Circles of a grown bound in 32 pieces, where its area is measured.
constexpr int kQuarterCircleSegments = 8;

// The paths of a feature in a frame's metres, held in `values`.
std::vector<ReachPath> LocalPaths(const MapFeatureStore& store, std::size_t index,
                                  const MetreFrame& frame, std::vector<double>& values) {
  const std::vector<MapFeatureStore::Path> paths = store.Paths(index);
  const bool area = store.Feature(index).shape == StoredShape::Polygon ||
                    store.Feature(index).shape == StoredShape::MultiPolygon;
  // The buffer gets its full size before the loop because the paths are spans into it, and growing
  // it would leave earlier ones dangling. For the same reason the result is good only until the
  // caller reuses `values` for another feature.
  std::size_t count = 0;
  for (const MapFeatureStore::Path& path : paths) count += path.xy.size();
  values.resize(count);
  std::vector<ReachPath> local;
  std::size_t at = 0;
  for (const MapFeatureStore::Path& path : paths) {
    for (std::size_t i = 0; i + 1 < path.xy.size(); i += 2) {
      double x = path.xy[i];
      double y = path.xy[i + 1];
      frame.ToMetres(x, y);
      values[at + i] = x;
      values[at + i + 1] = y;
    }
    local.push_back(ReachPath{std::span<const double>(values).subspan(at, path.xy.size()), area});
    at += path.xy.size();
  }
  return local;
}

// Square metres inside the rings, holes taken off.
double AreaOf(std::span<const ReachPath> rings, const std::vector<bool>& holes) {
  double area = 0;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const std::span<const double> xy = rings[r].xy;
    double twice = 0;
    for (std::size_t i = 0; i + 3 < xy.size(); i += 2) {
      // Shoelace sum, twice the signed area: the corners (0,0), (10,0), (10,10), (0,10) add 0, 100
      // and 100, so 200 and an area of 100.
      twice += xy[i] * xy[i + 3] - xy[i + 2] * xy[i + 1];
    }
    // The edge from the last point back to the first; it adds nothing when the ring already
    // repeats its first point.
    if (xy.size() >= 6) twice += xy[xy.size() - 2] * xy[1] - xy[0] * xy[xy.size() - 1];
    // The sign of the sum depends on the ring's direction, so it is dropped and the hole flag
    // alone decides what is taken off.
    area += (holes[r] ? -1 : 1) * std::abs(twice) / 2;
  }
  return area;
}

}  // namespace

bool IsRoadRow(const TagRow& row) {
  return row.key == "highway";
}

bool BoundsPointAerodrome(const TagRow& row) {
  return row.key == "aeroway" || row.key == "area:aeroway";
}

AerodromeBounder::AerodromeBounder(const MapRead& read, const std::vector<TagRow>& rows)
    : read_(read), rows_(rows) {
  // One envelope for each feature, in store order, so that a position found in the index is also
  // the feature's index. A feature without a tag row keeps a default envelope, since later lookups
  // use its row unchecked.
  std::vector<Envelope> envelopes(read.features.Count());
  for (std::size_t i = 0; i < envelopes.size(); ++i) {
    const StoredFeature& feature = read.features.Feature(i);
    if (feature.row < rows.size()) envelopes[i] = feature.envelope;
  }
  features_ = EnvelopeIndex(envelopes);
}

std::vector<std::uint32_t> AerodromeBounder::Near(const MetreFrame& frame,
                                                  const Envelope& metres) const {
  const Envelope query = frame.SourceEnvelope(metres);
  std::vector<std::uint32_t> found = features_.Meeting(query);
  if (frame.Geographic()) {
    // A feature's extent is taken along it, so it may lie a turn away.
    for (double turn : {-360.0, 360.0}) {
      // An extent running from 179 to 181 is missed by a query at -179.5, but met once that is
      // shifted to 180.5.
      std::vector<std::uint32_t> more = features_.Meeting(query.Shifted(turn));
      found.insert(found.end(), more.begin(), more.end());
    }
    // A wide feature can meet more than one of the three queries; sorting brings its repeats
    // together for removal.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
  std::erase_if(found, [&](std::uint32_t index) {
    // Degrees and plane coordinates share one index, so numbers may agree where places do not;
    // layers of the other sort are dropped.
    return read_.layers[read_.features.Feature(index).layer].geographic != frame.Geographic();
  });
  return found;
}

void AerodromeBounder::Belonging(const MetreFrame& frame, const SegmentReach& bound,
                                 double featureReach, double roadReach,
                                 AerodromeBound& result) const {
  // Candidates are gathered at the road reach for both sorts, so callers must pass a `roadReach`
  // no smaller than `featureReach`, or features would be lost here.
  const Envelope reach = bound.Extent().Grown(roadReach, roadReach);
  std::vector<double> values;
  for (std::uint32_t index : Near(frame, reach)) {
    const bool road = IsRoadRow(rows_[read_.features.Feature(index).row]);
    const std::vector<ReachPath> paths = LocalPaths(read_.features, index, frame, values);
    // The envelope was a coarse sieve; the paths themselves decide.
    if (bound.Within(paths, road ? roadReach : featureReach)) result.features.push_back(index);
  }
}

AerodromeBound AerodromeBounder::BoundAround(double x, double y, std::uint16_t layer) const {
  const MetreFrame frame = MetreFrame::Around(x, y, read_.layers[layer].geographic);
  AerodromeBound result;
  result.centreX = x;
  result.centreY = y;
  SegmentReach point;
  // The frame is centred on the aerodrome, so its point is the origin.
  point.AddPoint(0, 0);
  point.Finish();
  // The aeroway features within reach of the point bound it.
  SegmentReach bound;
  std::vector<double> values;
  const Envelope search = point.Extent().Grown(kPointSearchMetres, kPointSearchMetres);
  for (std::uint32_t index : Near(frame, search)) {
    // Roads and other features near the point never shape the bound; they can still belong to it
    // afterwards.
    if (!BoundsPointAerodrome(rows_[read_.features.Feature(index).row])) continue;
    const std::vector<ReachPath> paths = LocalPaths(read_.features, index, frame, values);
    if (!point.Within(paths, kPointSearchMetres)) continue;
    for (const ReachPath& path : paths) bound.AddPath(path);
    result.bounding.push_back(index);
  }
  bound.Finish();
  if (result.bounding.empty()) {
    result.kind = BoundKind::Radius;
    // With no aeroway feature near, distances are taken from the point itself, and roads may lie
    // one growth farther out.
    Belonging(frame, point, kPointRadiusMetres, kPointRadiusMetres + kBoundGrowthMetres, result);
  } else {
    result.kind = BoundKind::Features;
    Belonging(frame, bound, kBoundGrowthMetres, 2 * kBoundGrowthMetres, result);
  }
  return result;
}

AerodromeBound AerodromeBounder::Bound(std::size_t aerodromeIndex) const {
  const AerodromeRecord& aerodrome = read_.aerodromes[aerodromeIndex];
  if (!aerodrome.area) return BoundAround(aerodrome.x, aerodrome.y, aerodrome.layer);
  const std::size_t outline = *aerodrome.area;
  const bool geographic = read_.layers[aerodrome.layer].geographic;
  AerodromeBound result;
  result.kind = BoundKind::Area;
  // The centroid of the area, its longitudes taken along its outline.
  const Envelope extent = read_.features.Feature(outline).envelope;
  // The middle of the extent is the longitude the outline is unwrapped around. For an outline from
  // 179 to 181 it is 180, which keeps corners stored as -179 beside the others instead of a turn
  // away.
  const double around = (extent.minX + extent.maxX) / 2;
  std::unique_ptr<OGRGeometry> source =
      read_.features.Geometry(outline, [around, geographic](double& x, double&) {
        if (geographic) x = UnwrappedLongitude(x, around);
      });
  OGRPoint centroid;
  // Where GEOS gives no centroid, the middle of the extent serves.
  if (source->Centroid(&centroid) != OGRERR_NONE || centroid.IsEmpty()) {
    centroid.setX(around);
    centroid.setY((extent.minY + extent.maxY) / 2);
  }
  // Brought back to the usual range, as the unwrapped centroid may lie past 180.
  result.centreX = geographic ? NormalisedLongitude(centroid.getX()) : centroid.getX();
  result.centreY = centroid.getY();
  const MetreFrame frame = MetreFrame::Around(result.centreX, result.centreY, geographic);
  std::vector<double> values;
  const std::vector<ReachPath> rings = LocalPaths(read_.features, outline, frame, values);
  std::vector<bool> holes;
  // Taken from the same path list, in the same order, as the rings, so holes[r] speaks of
  // rings[r].
  for (const MapFeatureStore::Path& path : read_.features.Paths(outline)) {
    holes.push_back(path.hole);
  }
  result.size = AreaOf(rings, holes);
  SegmentReach bound;
  for (const ReachPath& ring : rings) bound.AddPath(ring);
  bound.Finish();
  // A reach of 0 asks features to meet the outline itself, while roads may lie one growth outside.
  Belonging(frame, bound, 0, kBoundGrowthMetres, result);
  return result;
}

double AerodromeBounder::GroundCovered(const AerodromeBound& bound) const {
  if (bound.kind != BoundKind::Features) return bound.size;
  // BoundAround sets this kind only with a bounding feature found, so front() exists. Near lets
  // through one sort of coordinates, so the first feature's layer speaks for the rest.
  const MetreFrame frame = MetreFrame::Around(
      bound.centreX, bound.centreY,
      read_.layers[read_.features.Feature(bound.bounding.front()).layer].geographic);
  OGRGeometryCollection features;
  for (std::uint32_t index : bound.bounding) {
    // The collection takes ownership, hence the release.
    features.addGeometryDirectly(
        read_.features.Geometry(index, [&frame](double& x, double& y) { frame.ToMetres(x, y); })
            .release());
  }
  // Growing them as one collection gives lines a width and merges overlaps, so shared ground
  // counts once.
  std::unique_ptr<OGRGeometry> grown(features.Buffer(kBoundGrowthMetres, kQuarterCircleSegments));
  // The C call takes a polygon or a multipolygon alike, and Buffer may give either. A failed
  // Buffer counts as 0.
  return grown ? OGR_G_Area(OGRGeometry::ToHandle(grown.get())) : 0;
}

}  // namespace prepdxf
