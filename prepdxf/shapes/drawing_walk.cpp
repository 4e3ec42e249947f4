/*
 * Reads the features of a dataset one by one, settles the layer name of each and leaves out paper
 * space entities, annotation pieces and, unless asked for, hatch fills. What remains is projected
 * if need be, curves are made straight, and each flat piece reaches the sink as an area, an open
 * line or a skip. WalkDrawing keeps the order of the tests and Walker takes the geometry apart;
 * WalkGeometry goes straight to Walker. Layer names and points handed to the sink are views that
 * last for the call, so a sink must copy what it keeps.
 */
#include "shapes/drawing_walk.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <string_view>
#include <vector>

#include "base/coordinate_text.h"
#include "base/dxf_names.h"
#include "base/ring_closure.h"
#include "geo/local_projection.h"
#include "input/arc_gap_limit.h"
#include "input/fit_point_splines.h"
#include "input/watchdog.h"
#include "shapes/circle_pieces.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

// The layer is a view into the feature, the GDAL layer, a spline or the decoded name, so traits
// must not outlive the loop step that fills them.
struct FeatureTraits {
  std::string_view layer;
  bool text = false;
  bool fill = false;
};

// Tests the scaled values, while PointsOf later hands on the unscaled ones. The first bad point
// decides, and `problem` is set only when the result is false.
bool PointsWritable(const OGRSimpleCurve& curve, double scale, SkipKind& problem) {
  const bool hasZ = curve.Is3D();
  for (int i = 0; i < curve.getNumPoints(); ++i) {
    double x = curve.getX(i) * scale;
    double y = curve.getY(i) * scale;
    double z = hasZ ? curve.getZ(i) * scale : 0;
    // A height that fails its test is reported as NonFinite too; only x and y can give OutOfRange.
    if (!std::isfinite(x) || !std::isfinite(y) || !IsWritableHeight(z)) {
      problem = SkipKind::NonFinite;
      return false;
    }
    if (!IsWritablePlanar(x) || !IsWritablePlanar(y)) {
      problem = SkipKind::OutOfRange;
      return false;
    }
  }
  return true;
}

// The first `count` points of a curve, Z 0 where it has none.
std::vector<Point> PointsOf(const OGRSimpleCurve& curve, int count) {
  std::vector<Point> points(static_cast<std::size_t>(count));
  const bool hasZ = curve.Is3D();
  for (int i = 0; i < count; ++i) {
    points[static_cast<std::size_t>(i)] =
        Point{curve.getX(i), curve.getY(i), hasZ ? curve.getZ(i) : 0};
  }
  return points;
}

// Compares in metres: at a scale of 0.001, ends 5 units apart are 0.005 metres apart. A curve of
// one point does not meet itself.
bool EndsMeet(const OGRSimpleCurve& curve, double scale) {
  int last = curve.getNumPoints() - 1;
  return last > 0 &&
         EndsMeetWithin(curve.getX(0) * scale, curve.getY(0) * scale, curve.getX(last) * scale,
                        curve.getY(last) * scale, kClosingToleranceMetres);
}

// Keeps references to the options and the sink, so both must outlive it. Geometry makes curves
// straight once at the top; Flat then splits collections and passes lines to Line and polygon
// rings to Ring.
class Walker {
 public:
  Walker(const WalkOptions& options, DrawingSink& sink) : options_(options), sink_(sink) {}

  void Geometry(const OGRGeometry& geometry, const FeatureTraits& traits) {
    if (geometry.hasCurveGeometry()) {
      ArcGapLimit limit(geometry, options_.longestArcPiece);
      // getLinearGeometry returns a new geometry that the caller owns.
      std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry(options_.arcStep));
      if (linear) Flat(*linear, traits);
      return;
    }
    Flat(geometry, traits);
  }

 private:
  void Flat(const OGRGeometry& geometry, const FeatureTraits& traits) {
    // wkbFlatten removes the Z and M flags, so flat and 3D variants of a type share one case.
    switch (wkbFlatten(geometry.getGeometryType())) {
      case wkbPoint:
        sink_.OnSkipped(traits.layer, traits.text ? SkipKind::Text : SkipKind::Point);
        return;
      case wkbLineString:
        if (options_.longestArcPiece > 0) {
          // The geometry is const, so the closing piece is cut in a copy.
          OGRLineString cut(*geometry.toLineString());
          CutClosingPiece(cut, options_.longestArcPiece);
          Line(cut, traits);
          return;
        }
        Line(*geometry.toLineString(), traits);
        return;
      case wkbPolygon:
      case wkbTriangle: {
        // A polygon yields its outer ring first, so every ring after the first is a hole.
        bool hole = false;
        for (const OGRLinearRing* ring : *geometry.toPolygon()) {
          Ring(*ring, traits, hole);
          hole = true;
        }
        return;
      }
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection:
        // Collections may hold collections; each part goes through Flat again until only simple
        // shapes are left.
        for (const OGRGeometry* part : *geometry.toGeometryCollection()) Flat(*part, traits);
        return;
      case wkbPolyhedralSurface:
      case wkbTIN:
        sink_.OnSkipped(traits.layer, SkipKind::Surface);
        return;
      default:
        sink_.OnSkipped(traits.layer, SkipKind::Other);
        return;
    }
  }

  void Line(const OGRSimpleCurve& line, const FeatureTraits& traits) {
    int count = line.getNumPoints();
    if (count < 2) {
      sink_.OnSkipped(traits.layer, SkipKind::Degenerate);
      return;
    }
    SkipKind problem = SkipKind::Other;
    if (!PointsWritable(line, options_.scale, problem)) {
      sink_.OnSkipped(traits.layer, problem);
      return;
    }
    // A closed line needs three corners to enclose anything.
    if (EndsMeet(line, options_.scale) && count >= 4) {
      // Four points whose ends meet leave three corners. A line of three points that returns to
      // its start fails the test and goes on as an open line with all three points.
      sink_.OnArea(traits.layer, PointsOf(line, count - 1), false);
    } else {
      sink_.OnOpenLine(traits.layer, PointsOf(line, count));
    }
  }

  void Ring(const OGRSimpleCurve& ring, const FeatureTraits& traits, bool hole) {
    int count = ring.getNumPoints();
    const bool closed = EndsMeet(ring, options_.scale);
    if (closed) --count;
    // Four points with meeting ends and three points without both come here as three corners.
    // Unlike in Line, ends that do not meet still make an area.
    if (count < 3) {
      sink_.OnSkipped(traits.layer, SkipKind::Degenerate);
      return;
    }
    SkipKind problem = SkipKind::Other;
    if (!PointsWritable(ring, options_.scale, problem)) {
      sink_.OnSkipped(traits.layer, problem);
      return;
    }
    // The sink ties this notice to the next OnArea, so it comes after every test that could still
    // skip the ring.
    if (!closed) sink_.OnUnclosedRing(traits.layer);
    sink_.OnArea(traits.layer, PointsOf(ring, count), hole);
  }

  const WalkOptions& options_;
  DrawingSink& sink_;
};

// GDAL gives a missing field or style as a null text.
bool Contains(const char* text, std::string_view word) {
  return text != nullptr && scenery::HoldsWord(text, word, scenery::WordPlace::Anywhere);
}

// GetFieldIndex gives -1 for a field the layer does not have, which becomes a null text here.
const char* StringField(const OGRFeature& feature, int index) {
  return index >= 0 ? feature.GetFieldAsString(index) : nullptr;
}

// GDAL gives a DXF hatch and the filled shapes SOLID and TRACE the same
// brush. A solid is a shape of its own; a hatch fills one that is mostly drawn
// beside it. A hatch carries its class marker or, written without markers,
// its pattern name, which GDAL keeps as the feature's text. Other sources
// have neither, and a brush there marks a fill.
bool IsHatchFill(const OGRFeature& feature, const char* style, const char* subClasses,
                 int textField, bool dxf) {
  if (Contains(subClasses, "AcDbHatch")) return true;
  if (!Contains(style, "BRUSH(")) return false;
  if (!dxf) return true;
  const char* text = StringField(feature, textField);
  return text != nullptr && *text != '\0';
}

// The pieces of one dimension or leader share its handle and are counted once.
class AnnotationFilter {
 public:
  explicit AnnotationFilter(const std::unordered_map<std::string, Annotation>* annotations)
      : annotations_(annotations) {}

  // True when the feature is a piece of a dimension or leader; `first` tells
  // whether it is the first piece of its entity.
  bool Skips(const char* handle, const char* subClasses, SkipKind& kind, bool& first) {
    // The class marker is tried before the table of handles. A feature without a marker is a piece
    // only when its handle is in the table. `kind` and `first` are written only when the result is
    // true.
    std::string_view key = handle != nullptr ? handle : "";
    if (Contains(subClasses, "AcDbDimension")) {
      kind = SkipKind::Dimension;
    } else if (Contains(subClasses, "AcDbLeader") || Contains(subClasses, "AcDbMLeader")) {
      kind = SkipKind::Leader;
    } else if (!key.empty() && annotations_ != nullptr) {
      auto found = annotations_->find(std::string(key));
      if (found == annotations_->end()) return false;
      kind = found->second == Annotation::Dimension ? SkipKind::Dimension : SkipKind::Leader;
    } else {
      return false;
    }
    // Only the last handle is remembered, so pieces of one entity must follow each other: handles
    // A, A, B give first, not first, first. Without a handle pieces cannot be told apart, and each
    // one counts as first.
    first = key.empty() || key != last_;
    last_ = key;
    return true;
  }

 private:
  const std::unordered_map<std::string, Annotation>* annotations_;
  std::string last_;
};

}  // namespace

// The switch has no default, so a compiler can warn about a kind added without words. Count is the
// number of kinds and has no words of its own.
std::string_view SkipKindWords(SkipKind kind) {
  switch (kind) {
    case SkipKind::Point:
      return "points";
    case SkipKind::Text:
      return "texts";
    case SkipKind::Fill:
      return "hatch fills";
    case SkipKind::Dimension:
      return "dimensions";
    case SkipKind::Leader:
      return "leaders";
    case SkipKind::Surface:
      return "surfaces and meshes";
    case SkipKind::PaperSpace:
      return "paper space entities";
    case SkipKind::Degenerate:
      return "lines or rings with too few points";
    case SkipKind::NonFinite:
      return "pieces with coordinates that are not finite";
    case SkipKind::OutOfRange:
      return "pieces with coordinates beyond the 32-bit range";
    case SkipKind::Unprojectable:
      return "pieces that could not be projected to the origin";
    case SkipKind::Other:
      return "other geometries";
    case SkipKind::OpenOnAreaLayer:
      return "open lines on a layer read only as areas";
    case SkipKind::ZeroLength:
      return "pieces of zero length after rounding";
    case SkipKind::Count:
      break;
  }
  return "";
}

// A kind added to the enum counts as left out by design until it is named here.
bool IsLossKind(SkipKind kind) {
  return kind == SkipKind::NonFinite || kind == SkipKind::OutOfRange ||
         kind == SkipKind::Degenerate || kind == SkipKind::Other ||
         kind == SkipKind::OpenOnAreaLayer || kind == SkipKind::Unprojectable;
}

void WalkDrawing(GDALDataset& dataset, const WalkOptions& options, DrawingSink& sink) {
  Walker walker(options, sink);
  // One count runs over all layers and the added splines together, so maxFeatures limits the whole
  // drawing.
  std::uint64_t features = 0;
  AnnotationFilter annotations(options.annotations);
  // GDAL leaves a DXF name's \U+XXXX characters as they are written;
  // entities mostly come in runs on one layer.
  const bool dxfNames = std::string_view(dataset.GetDriverName()) == "DXF";
  // The last escaped name and its decoded form are kept outside the loops, so a run of entities on
  // one layer is decoded once and traits.layer can point into the result.
  std::string writtenLayer;
  std::string decodedLayer;
  for (OGRLayer* layer : dataset.GetLayers()) {
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    int layerField = definition->GetFieldIndex("Layer");
    if (layerField >= 0 && definition->GetFieldDefn(layerField)->GetType() != OFTString) {
      // A field called Layer that holds no text is ignored, and the name of the GDAL layer is used
      // instead.
      layerField = -1;
    }
    int subClassField = definition->GetFieldIndex("SubClasses");
    int paperSpaceField = definition->GetFieldIndex("PaperSpace");
    int handleField = definition->GetFieldIndex("EntityHandle");
    int textField = definition->GetFieldIndex("Text");
    // Built anew for each layer, as each can have a coordinate system of its own. When it is null,
    // coordinates go on as read.
    std::unique_ptr<OGRCoordinateTransformation> transformation =
        LayerTransformation(options.projection, *layer, options.inDegrees);
    auto walk = [&](const OGRGeometry& geometry, const FeatureTraits& traits) {
      if (!transformation) {
        walker.Geometry(geometry, traits);
        return;
      }
      // The geometry belongs to the feature and is const, so the projection works on a clone.
      std::unique_ptr<OGRGeometry> projected(geometry.clone());
      if (!TransformGeometry(*projected, *transformation)) {
        sink.OnSkipped(traits.layer, SkipKind::Unprojectable);
        return;
      }
      walker.Geometry(*projected, traits);
    };
    layer->ResetReading();
    for (;;) {
      // The feature is freed at the end of each step, and the texts and geometry taken from it go
      // with it.
      OGRFeatureUniquePtr feature(layer->GetNextFeature());
      if (!feature) break;
      NoteProgress();
      // Counted before the comparison: a limit of 10 lets ten features through and throws at the
      // eleventh, when the sink already has what came of the first ten.
      if (++features > options.maxFeatures) throw FeatureLimitReached();
      FeatureTraits traits;
      const char* layerName = StringField(*feature, layerField);
      traits.layer = layerName != nullptr ? layerName : layer->GetName();
      if (dxfNames && traits.layer.find("\\U+") != std::string_view::npos) {
        if (traits.layer != writtenLayer) {
          writtenLayer = traits.layer;
          decodedLayer = DxfNameDecoded(writtenLayer);
        }
        traits.layer = decodedLayer;
      }
      // Comes before the annotation test, so a dimension in paper space counts as paper space,
      // once for each of its pieces, and leaves the filter's last handle alone.
      if (paperSpaceField >= 0 && feature->GetFieldAsInteger(paperSpaceField) != 0) {
        sink.OnSkipped(traits.layer, SkipKind::PaperSpace);
        continue;
      }
      const char* subClasses = StringField(*feature, subClassField);
      SkipKind annotation = SkipKind::Dimension;
      bool firstPiece = true;
      if (annotations.Skips(StringField(*feature, handleField), subClasses, annotation,
                            firstPiece)) {
        // Later pieces of the same entity are dropped without a report, so the sink's count is one
        // of entities rather than pieces.
        if (firstPiece) sink.OnSkipped(traits.layer, annotation);
        continue;
      }
      const char* style = feature->GetStyleString();
      // GDAL describes text by a LABEL tool in the style string; this is what tells a text from a
      // plain point, since both have point geometry.
      traits.text = Contains(style, "LABEL(");
      // Having a SubClasses field is what marks the layer as DXF here, and only then does a brush
      // need a pattern name to count as a hatch.
      traits.fill = IsHatchFill(*feature, style, subClasses, textField, subClassField >= 0);
      const OGRGeometry* geometry = feature->GetGeometryRef();
      if (geometry == nullptr) {
        sink.OnSkipped(traits.layer, traits.text ? SkipKind::Text : SkipKind::Other);
        continue;
      }
      // With hatchAreas set, fills go on and their rings become areas like any others.
      if (traits.fill && !options.hatchAreas) {
        sink.OnSkipped(traits.layer, SkipKind::Fill);
        continue;
      }
      walk(*geometry, traits);
    }
    // A DXF is one layer; the splines GDAL leaves out follow its entities.
    if (options.fitPointSplines == nullptr || layer != dataset.GetLayer(0)) continue;
    for (const FitPointSpline& spline : options.fitPointSplines->InEntities()) {
      NoteProgress();
      if (++features > options.maxFeatures) throw FeatureLimitReached();
      FeatureTraits traits;
      traits.layer = spline.layer;
      if (spline.paperSpace) {
        sink.OnSkipped(traits.layer, SkipKind::PaperSpace);
        continue;
      }
      // Splines take the same path as features, projection included. Their text and fill traits
      // stay false, and neither the annotation filter nor the hatch test applies.
      walk(*FitPointLine(spline), traits);
    }
  }
}

// Of the options only arcStep, longestArcPiece and scale have an effect here.
void WalkGeometry(const OGRGeometry& geometry, std::string_view layer, const WalkOptions& options,
                  DrawingSink& sink) {
  Walker walker(options, sink);
  FeatureTraits traits;
  traits.layer = layer;
  walker.Geometry(geometry, traits);
}

}  // namespace prepdxf
