#include "drawing_walk.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <string_view>

#include "coordinate_text.h"

namespace prepdxf {

namespace {

struct FeatureTraits {
  std::string_view layer;
  bool text = false;
  bool fill = false;
};

bool PointsWritable(const OGRSimpleCurve& curve, SkipKind& problem) {
  const bool hasZ = curve.Is3D();
  for (int i = 0; i < curve.getNumPoints(); ++i) {
    double x = curve.getX(i);
    double y = curve.getY(i);
    double z = hasZ ? curve.getZ(i) : 0;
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

bool EndsMeet(const OGRSimpleCurve& curve) {
  int last = curve.getNumPoints() - 1;
  return last > 0 && curve.getX(0) == curve.getX(last) && curve.getY(0) == curve.getY(last);
}

class Walker {
 public:
  Walker(const WalkOptions& options, DrawingSink& sink) : options_(options), sink_(sink) {}

  void Geometry(const OGRGeometry& geometry, const FeatureTraits& traits) {
    if (geometry.hasCurveGeometry()) {
      std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry(options_.arcStep));
      if (linear) Flat(*linear, traits);
      return;
    }
    Flat(geometry, traits);
  }

 private:
  void Flat(const OGRGeometry& geometry, const FeatureTraits& traits) {
    switch (wkbFlatten(geometry.getGeometryType())) {
      case wkbPoint:
        sink_.OnSkipped(traits.layer, traits.text ? SkipKind::Text : SkipKind::Point);
        return;
      case wkbLineString:
        Line(*geometry.toLineString(), traits);
        return;
      case wkbPolygon:
      case wkbTriangle:
        for (const OGRLinearRing* ring : *geometry.toPolygon()) Ring(*ring, traits);
        return;
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection:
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
    if (!PointsWritable(line, problem)) {
      sink_.OnSkipped(traits.layer, problem);
      return;
    }
    // A closed line needs three corners to enclose anything.
    if (EndsMeet(line) && count >= 4) {
      sink_.OnArea(traits.layer, line, count - 1);
    } else {
      sink_.OnOpenLine(traits.layer, line);
    }
  }

  void Ring(const OGRSimpleCurve& ring, const FeatureTraits& traits) {
    int count = ring.getNumPoints();
    if (EndsMeet(ring)) --count;
    if (count < 3) {
      sink_.OnSkipped(traits.layer, SkipKind::Degenerate);
      return;
    }
    SkipKind problem = SkipKind::Other;
    if (!PointsWritable(ring, problem)) {
      sink_.OnSkipped(traits.layer, problem);
      return;
    }
    sink_.OnArea(traits.layer, ring, count);
  }

  const WalkOptions& options_;
  DrawingSink& sink_;
};

bool Contains(const char* text, std::string_view word) {
  return text != nullptr && std::string_view(text).find(word) != std::string_view::npos;
}

const char* StringField(const OGRFeature& feature, int index) {
  return index >= 0 ? feature.GetFieldAsString(index) : nullptr;
}

}  // namespace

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
    case SkipKind::Other:
      return "other geometries";
    case SkipKind::Count:
      break;
  }
  return "";
}

bool IsLossKind(SkipKind kind) {
  return kind == SkipKind::NonFinite || kind == SkipKind::OutOfRange ||
         kind == SkipKind::Degenerate || kind == SkipKind::Other;
}

void WalkDrawing(GDALDataset& dataset, const WalkOptions& options, DrawingSink& sink) {
  Walker walker(options, sink);
  for (OGRLayer* layer : dataset.GetLayers()) {
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    int layerField = definition->GetFieldIndex("Layer");
    if (layerField >= 0 && definition->GetFieldDefn(layerField)->GetType() != OFTString) {
      layerField = -1;
    }
    int subClassField = definition->GetFieldIndex("SubClasses");
    int paperSpaceField = definition->GetFieldIndex("PaperSpace");
    layer->ResetReading();
    for (;;) {
      OGRFeatureUniquePtr feature(layer->GetNextFeature());
      if (!feature) break;
      FeatureTraits traits;
      const char* layerName = StringField(*feature, layerField);
      traits.layer = layerName != nullptr ? layerName : layer->GetName();
      if (paperSpaceField >= 0 && feature->GetFieldAsInteger(paperSpaceField) != 0) {
        sink.OnSkipped(traits.layer, SkipKind::PaperSpace);
        continue;
      }
      const char* subClasses = StringField(*feature, subClassField);
      if (Contains(subClasses, "AcDbDimension")) {
        sink.OnSkipped(traits.layer, SkipKind::Dimension);
        continue;
      }
      const char* style = feature->GetStyleString();
      traits.text = Contains(style, "LABEL(");
      traits.fill = Contains(style, "BRUSH(") || Contains(subClasses, "AcDbHatch");
      const OGRGeometry* geometry = feature->GetGeometryRef();
      if (geometry == nullptr) {
        sink.OnSkipped(traits.layer, traits.text ? SkipKind::Text : SkipKind::Other);
        continue;
      }
      if (traits.fill && !options.hatchAreas) {
        sink.OnSkipped(traits.layer, SkipKind::Fill);
        continue;
      }
      walker.Geometry(*geometry, traits);
    }
  }
}

}  // namespace prepdxf
