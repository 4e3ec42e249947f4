/*
 * Finds the map features that belong to an aerodrome, which is given by an outline or only by a
 * point. The constructor indexes the envelopes of the features; Bound then uses the outline, or
 * hands a point to BoundAround, which builds a bound from the aeroway features nearby or falls
 * back to a radius. Both choose in two steps: the index gives candidates by envelope in source
 * coordinates, then exact geometry in a metre frame round the centre decides. Roads are tested
 * against a bound grown further than the one for other features.
 */
#include "aerodrome_bounds.h"

#include <ogr_api.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <memory>

#include "longitude_unwrap.h"
#include "metre_frame.h"

namespace prepdxf {

namespace {

// Circles of the grown bounds in 32 pieces.
constexpr int kQuarterCircleSegments = 8;

// Pairs a geometry with its prepared form, which pays off over many intersection tests. The
// prepared handle depends on the geometry, so the destructor body frees it before the member
// geometry goes. Copying is barred because two owners would free the same handle.
struct Prepared {
  std::unique_ptr<OGRGeometry> geometry;
  OGRPreparedGeometryH prepared = nullptr;

  explicit Prepared(std::unique_ptr<OGRGeometry> bound) : geometry(std::move(bound)) {
    if (geometry) prepared = OGRCreatePreparedGeometry(OGRGeometry::ToHandle(geometry.get()));
  }
  ~Prepared() {
    if (prepared != nullptr) OGRDestroyPreparedGeometry(prepared);
  }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;

  // Without a prepared form the plain test answers; a null geometry, as a failed Buffer leaves it,
  // touches nothing.
  bool Touches(const OGRGeometry& other) const {
    if (prepared != nullptr) {
      return OGRPreparedGeometryIntersects(prepared,
                                           OGRGeometry::ToHandle(const_cast<OGRGeometry*>(&other)));
    }
    return geometry && geometry->Intersects(&other);
  }
};

Envelope EnvelopeOf(const OGRGeometry& geometry) {
  OGREnvelope extent;
  geometry.getEnvelope(&extent);
  return Envelope{extent.MinX, extent.MinY, extent.MaxX, extent.MaxY};
}

// The bound in the frame's metres: the inner one that aeroway features must
// touch, the outer one (grown) that roads must touch.
struct LocalBound {
  MetreFrame frame;
  std::unique_ptr<Prepared> inner;
  std::unique_ptr<Prepared> outer;
  // A radius bound: its centre is the frame's, and the distances.
  double innerRadius = 0;
  double outerRadius = 0;
};

}  // namespace

bool IsRoadRow(const TagRow& row) {
  return row.key == "highway";
}

bool BoundsPointAerodrome(const TagRow& row) {
  return row.key == "aeroway" || row.key == "area:aeroway";
}

AerodromeBounder::AerodromeBounder(const MapRead& read, const std::vector<TagRow>& rows)
    : read_(read), rows_(rows) {
  // One slot for each feature, so that a position in the index is also the feature's index. A
  // feature whose row lies outside rows keeps a default Envelope.
  std::vector<Envelope> envelopes(read.features.Count());
  for (std::size_t i = 0; i < envelopes.size(); ++i) {
    const StoredFeature& feature = read.features.Feature(i);
    if (feature.row < rows.size()) envelopes[i] = feature.envelope;
  }
  features_ = EnvelopeIndex(envelopes);
}

namespace {

// The features whose envelopes meet `query`, a turn either way included for
// a source in degrees, each once and in the order read.
std::vector<std::uint32_t> Meeting(const EnvelopeIndex& index, const Envelope& query,
                                   bool geographic) {
  std::vector<std::uint32_t> found = index.Meeting(query);
  if (!geographic) return found;
  // Longitudes a turn apart are the same place: a query from 179.9 to 180.1 has to find a feature
  // stored at -179.95, which the shift by -360 achieves. One feature can answer several of the
  // queries, hence the sort and unique below.
  for (double turn : {-360.0, 360.0}) {
    std::vector<std::uint32_t> more = index.Meeting(query.Shifted(turn));
    found.insert(found.end(), more.begin(), more.end());
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace

AerodromeBound AerodromeBounder::BoundAround(double x, double y, std::uint16_t layer) const {
  const bool geographic = read_.layers[layer].geographic;
  AerodromeBound result;
  result.centreX = x;
  result.centreY = y;
  LocalBound bound;
  bound.frame = MetreFrame::Around(x, y, geographic);
  OGRPoint centre(0, 0);
  auto toMetres = [&bound](double& px, double& py) { bound.frame.ToMetres(px, py); };
  // The aeroway features within reach of the point bound it.
  auto bounding = std::make_unique<OGRGeometryCollection>();
  // A square round the frame's origin. Its corners lie about 1.41 times the search distance away,
  // so the exact distance is tested again below.
  const Envelope search{-kPointSearchMetres, -kPointSearchMetres, kPointSearchMetres,
                        kPointSearchMetres};
  for (std::uint32_t index : Meeting(features_, bound.frame.SourceEnvelope(search), geographic)) {
    const StoredFeature& feature = read_.features.Feature(index);
    // The frame is made for one kind of coordinates, degrees or not, so features of the other kind
    // are left out.
    if (read_.layers[feature.layer].geographic != geographic ||
        !BoundsPointAerodrome(rows_[feature.row])) {
      continue;
    }
    std::unique_ptr<OGRGeometry> local = read_.features.Geometry(index, toMetres);
    if (local->Distance(&centre) <= kPointSearchMetres) {
      // The collection takes ownership of the geometry, hence the release.
      bounding->addGeometryDirectly(local.release());
      ++result.boundingFeatures;
    }
  }
  Envelope reach;
  if (result.boundingFeatures > 0) {
    result.kind = BoundKind::Features;
    // The same features are grown once for inner and twice for outer, so a road may lie one growth
    // further out than other features and still count.
    bound.inner = std::make_unique<Prepared>(
        std::unique_ptr<OGRGeometry>(bounding->Buffer(kBoundGrowthMetres, kQuarterCircleSegments)));
    bound.outer = std::make_unique<Prepared>(std::unique_ptr<OGRGeometry>(
        bounding->Buffer(2 * kBoundGrowthMetres, kQuarterCircleSegments)));
    if (bound.inner->geometry)
      result.size = OGR_G_Area(OGRGeometry::ToHandle(bound.inner->geometry.get()));
    if (bound.outer->geometry) reach = EnvelopeOf(*bound.outer->geometry);
  } else {
    // No aeroway feature is near enough to give a shape: distances from the point decide instead,
    // and size keeps its default.
    result.kind = BoundKind::Radius;
    bound.innerRadius = kPointRadiusMetres;
    bound.outerRadius = kPointRadiusMetres + kBoundGrowthMetres;
    reach = Envelope{-bound.outerRadius, -bound.outerRadius, bound.outerRadius, bound.outerRadius};
  }
  // The outer bound encloses the inner one, so a single search by its envelope finds the
  // candidates for both tests.
  for (std::uint32_t index : Meeting(features_, bound.frame.SourceEnvelope(reach), geographic)) {
    const StoredFeature& feature = read_.features.Feature(index);
    if (read_.layers[feature.layer].geographic != geographic) continue;
    const bool road = IsRoadRow(rows_[feature.row]);
    std::unique_ptr<OGRGeometry> local = read_.features.Geometry(index, toMetres);
    const bool touches =
        result.kind == BoundKind::Radius
            ? local->Distance(&centre) <= (road ? bound.outerRadius : bound.innerRadius)
            : (road ? bound.outer : bound.inner)->Touches(*local);
    if (touches) result.features.push_back(index);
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
  std::unique_ptr<OGRGeometry> source = read_.features.Geometry(outline);
  if (geographic) {
    // Unwrapping round the middle of the stored envelope keeps an outline across the 180th
    // meridian in one piece; otherwise its centroid could land on the far side of the globe. The
    // centre is brought back to the normal range afterwards.
    const Envelope extent = read_.features.Feature(outline).envelope;
    const double around = (extent.minX + extent.maxX) / 2;
    source = read_.features.Geometry(
        outline, [around](double& x, double&) { x = UnwrappedLongitude(x, around); });
  }
  OGRPoint centroid;
  if (source->Centroid(&centroid) != OGRERR_NONE || centroid.IsEmpty()) {
    // An outline without a usable centroid still needs a centre for the frame, so the middle of
    // its envelope stands in.
    const Envelope extent = read_.features.Feature(outline).envelope;
    centroid.setX((extent.minX + extent.maxX) / 2);
    centroid.setY((extent.minY + extent.maxY) / 2);
  }
  result.centreX = geographic ? NormalisedLongitude(centroid.getX()) : centroid.getX();
  result.centreY = centroid.getY();
  LocalBound bound;
  bound.frame = MetreFrame::Around(result.centreX, result.centreY, geographic);
  auto toMetres = [&bound](double& px, double& py) { bound.frame.ToMetres(px, py); };
  // Read a second time, now in metres: the frame could only be made once the centre was known from
  // the source coordinates.
  std::unique_ptr<OGRGeometry> area = read_.features.Geometry(outline, toMetres);
  result.size = OGR_G_Area(OGRGeometry::ToHandle(area.get()));
  // The buffer has to be made before area is moved into inner, which leaves the pointer null.
  bound.outer = std::make_unique<Prepared>(
      std::unique_ptr<OGRGeometry>(area->Buffer(kBoundGrowthMetres, kQuarterCircleSegments)));
  bound.inner = std::make_unique<Prepared>(std::move(area));
  const Envelope reach = bound.outer->geometry ? EnvelopeOf(*bound.outer->geometry)
                                               : EnvelopeOf(*bound.inner->geometry);
  for (std::uint32_t index : Meeting(features_, bound.frame.SourceEnvelope(reach), geographic)) {
    const StoredFeature& feature = read_.features.Feature(index);
    if (read_.layers[feature.layer].geographic != geographic) continue;
    const bool road = IsRoadRow(rows_[feature.row]);
    // If growing the outline failed, roads are held to the outline itself, the same fallback that
    // reach uses above.
    const Prepared& against = road && bound.outer->geometry ? *bound.outer : *bound.inner;
    if (against.Touches(*read_.features.Geometry(index, toMetres))) {
      result.features.push_back(index);
    }
  }
  return result;
}

}  // namespace prepdxf
