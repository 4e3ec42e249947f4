// Walks every feature GDAL reads from a drawing and hands each piece of
// geometry to a sink as an area ring, an open line or a skipped kind.
#pragma once

#include <string_view>

class GDALDataset;
class OGRSimpleCurve;

namespace prepdxf {

enum class SkipKind {
  Point,
  Text,
  Fill,
  Dimension,
  Surface,
  PaperSpace,
  Degenerate,
  NonFinite,
  OutOfRange,
  Other,
  Count
};

// The plural words of a kind as the console shows them.
std::string_view SkipKindWords(SkipKind kind);
// Kinds that mean geometry was lost, not merely left out by design.
bool IsLossKind(SkipKind kind);

struct DrawingSink {
  virtual ~DrawingSink() = default;
  // A closed ring; its first `vertexCount` points are the vertices (a repeated
  // closing point is not among them). All coordinates are writable.
  virtual void OnArea(std::string_view layer, const OGRSimpleCurve& ring, int vertexCount) = 0;
  // An open line of at least two points, all writable.
  virtual void OnOpenLine(std::string_view layer, const OGRSimpleCurve& line) = 0;
  virtual void OnSkipped(std::string_view layer, SkipKind kind) = 0;
};

struct WalkOptions {
  double arcStep = 5;
  bool hatchAreas = false;
};

// The source layer of a feature is its "Layer" field where the format has one
// (DXF), else the name of the GDAL layer.
void WalkDrawing(GDALDataset& dataset, const WalkOptions& options, DrawingSink& sink);

}  // namespace prepdxf
