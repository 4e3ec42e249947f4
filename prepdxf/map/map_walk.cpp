/*
 * Reads a dataset once from start to end and sends the features that the table takes to a drawing
 * sink, with tallies of those taken and passed over. WalkMap drives the loop and the limit;
 * MapWalker handles one feature at a time: find the row, copy and straighten the geometry, project
 * it, test it against the aerodromes, then walk it. KindSink sits between that walk and the
 * caller's sink and turns shapes into the kind the row resolved to. The aerodrome set has to be
 * ready beforehand.
 */
#include "map/map_walk.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "geo/local_projection.h"
#include "input/watchdog.h"
#include "map/aerodromes.h"
#include "map/feature_tags.h"
#include "map/runway_buffer.h"

namespace prepdxf {

namespace {

// Writes what the walk finds in the kind its row asks for: an area as its
// outline (the closing segment included) where lines are wanted, and an open
// line nowhere where only areas are.
class KindSink : public DrawingSink {
 public:
  KindSink(DrawingSink& next, ForcedKind kind) : next_(next), kind_(kind) {}

  void OnArea(std::string_view layer, std::span<const Point> ring, bool hole) override {
    if (kind_ != ForcedKind::Lines) {
      next_.OnArea(layer, ring, hole);
      return;
    }
    std::vector<Point> outline(ring.begin(), ring.end());
    // The ring's last side is implied, so A B C D becomes A B C D A; without this the outline
    // would stay open. front() needs a ring that is not empty.
    outline.push_back(ring.front());
    next_.OnOpenLine(layer, outline);
  }

  void OnOpenLine(std::string_view layer, std::span<const Point> line) override {
    if (kind_ == ForcedKind::Areas) {
      next_.OnSkipped(layer, SkipKind::OpenOnAreaLayer);
      return;
    }
    next_.OnOpenLine(layer, line);
  }

  void OnSkipped(std::string_view layer, SkipKind kind) override { next_.OnSkipped(layer, kind); }
  void OnUnclosedRing(std::string_view layer) override { next_.OnUnclosedRing(layer); }

 private:
  DrawingSink& next_;
  ForcedKind kind_;
};

// Each line of `geometry` widened to `width`, handed on as areas.
void WalkWidened(const OGRGeometry& geometry, double width, std::string_view layer,
                 const WalkOptions& options, DrawingSink& sink) {
  OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
  if (type == wkbMultiLineString) {
    for (const OGRGeometry* part : *geometry.toMultiLineString()) {
      WalkWidened(*part, width, layer, options, sink);
    }
    return;
  }
  std::unique_ptr<OGRPolygon> area;
  if (type == wkbLineString) area = WidenLine(*geometry.toLineString(), width);
  // Null either because the geometry is no line or because WidenLine gave no area; both are
  // reported as degenerate.
  if (!area) {
    sink.OnSkipped(layer, SkipKind::Degenerate);
    return;
  }
  WalkGeometry(*area, layer, options, sink);
}

class MapWalker {
 public:
  MapWalker(const MapWalkSettings& settings, DrawingSink& sink, MapTally& tally)
      : settings_(settings), sink_(sink), tally_(tally) {}

  void Feature(OGRLayer& layer, const OGRFeature& feature) {
    const OGRGeometry* geometry = feature.GetGeometryRef();
    if (geometry == nullptr) {
      ++tally_.notInTable;
      return;
    }
    TagLookup tags = [&feature](std::string_view key) { return FeatureTag(feature, key); };
    const TagRow* row = FindRow(*settings_.rows, ClassOf(*geometry), tags);
    if (row == nullptr) {
      // An aerodrome that no row takes is left out of this count; a feature without the tag
      // compares unequal and is counted.
      if (tags("aeroway") != "aerodrome") ++tally_.notInTable;
      return;
    }
    // The feature owns its geometry, so the transformation works on a copy. Arcs are straightened
    // first because projecting would move only their defining points.
    std::unique_ptr<OGRGeometry> framed(geometry->hasCurveGeometry()
                                            ? geometry->getLinearGeometry(settings_.walk.arcStep)
                                            : geometry->clone());
    if (!framed) return;
    if (OGRCoordinateTransformation* transformation = TransformationOf(layer)) {
      if (!TransformGeometry(*framed, *transformation)) {
        sink_.OnSkipped(row->layerKey.view(), SkipKind::Unprojectable);
        return;
      }
    }
    if (!Inside(*row, *framed)) {
      ++(row->insideAerodromeOnly ? tally_.awayFromAerodrome : tally_.outside);
      return;
    }
    // Counted before the width check, so a runway line without a usable width is both taken and
    // reported as skipped.
    ++tally_.taken;
    KindSink kinds(sink_, ResolvedKind(*row));
    std::string_view key = row->layerKey.view();
    if (row->bufferByWidth && ClassOf(*framed) == FeatureClass::Line) {
      std::optional<std::string> width = tags("width");
      // A width of 45 with a scale of 0.3048 metres per unit is widened to about 147.6 units.
      std::optional<double> metres = width ? ParseWidth(*width) : std::nullopt;
      if (!metres) {
        sink_.OnSkipped(key, SkipKind::NoWidth);
        return;
      }
      // The width is in metres, the geometry in drawing units.
      WalkWidened(*framed, *metres / settings_.walk.scale, key, settings_.walk, kinds);
      return;
    }
    WalkGeometry(*framed, key, settings_.walk, kinds);
  }

 private:
  // With no aerodrome areas a row passes unless it is confined to aerodromes: highway=service
  // stays, highway=* goes. keepAll lifts the test for unconfined rows only.
  bool Inside(const TagRow& row, const OGRGeometry& geometry) const {
    const AerodromeSet& aerodromes = *settings_.aerodromes;
    if (!aerodromes.HasAreas()) return !row.insideAerodromeOnly;
    if (settings_.keepAll && !row.insideAerodromeOnly) return true;
    return aerodromes.Touches(geometry);
  }

  // A null result is stored too, so LayerTransformation runs once per layer. The map keeps
  // ownership; the pointer lasts as long as the walker.
  OGRCoordinateTransformation* TransformationOf(OGRLayer& layer) {
    auto found = transformations_.find(&layer);
    if (found == transformations_.end()) {
      found = transformations_
                  .emplace(&layer, LayerTransformation(settings_.walk.projection, layer,
                                                       settings_.walk.inDegrees))
                  .first;
    }
    return found->second.get();
  }

  const MapWalkSettings& settings_;
  DrawingSink& sink_;
  MapTally& tally_;
  std::map<OGRLayer*, std::unique_ptr<OGRCoordinateTransformation>> transformations_;
};

}  // namespace

FeatureClass ClassOf(const OGRGeometry& geometry) {
  switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPolygon:
    case wkbMultiPolygon:
    case wkbCurvePolygon:
    case wkbMultiSurface:
    case wkbTriangle:
      return FeatureClass::Area;
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
      return FeatureClass::Line;
    // Points and geometry collections end up here, and FindRow gives Other no row.
    default:
      return FeatureClass::Other;
  }
}

void WalkMap(GDALDataset& dataset, const MapWalkSettings& settings, DrawingSink& sink,
             MapTally& tally) {
  MapWalker walker(settings, sink, tally);
  // Starts from the first feature even if the dataset has been read before.
  dataset.ResetReading();
  std::uint64_t features = 0;
  for (;;) {
    OGRLayer* layer = nullptr;
    OGRFeatureUniquePtr feature(dataset.GetNextFeature(&layer, nullptr, nullptr, nullptr));
    if (!feature) break;
    NoteProgress();
    // Features outside the table count too. With a limit of 1000 the 1001st throws before it is
    // walked, when shapes of earlier ones have already reached the sink.
    if (++features > settings.walk.maxFeatures) throw FeatureLimitReached();
    if (layer != nullptr) walker.Feature(*layer, *feature);
  }
}

}  // namespace prepdxf
