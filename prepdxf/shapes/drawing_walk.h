// Walks every feature GDAL reads from a drawing and hands each piece of
// geometry to a sink as an area ring, an open line or a skipped kind.
#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/point.h"
#include "input/dxf_facts.h"

class GDALDataset;
class OGRGeometry;

namespace prepdxf {

enum class SkipKind {
  Point,
  Text,
  Fill,
  Dimension,
  Leader,
  Surface,
  PaperSpace,
  Degenerate,
  NonFinite,
  OutOfRange,
  Unprojectable,
  Other,
  OpenOnAreaLayer,
  ZeroLength,
  Count
};

// The plural words of a kind as the console shows them.
std::string_view SkipKindWords(SkipKind kind);
// Kinds that mean geometry was lost, not merely left out by design.
bool IsLossKind(SkipKind kind);

struct DrawingSink {
  virtual ~DrawingSink() = default;
  // A closed ring by its vertices, in drawing units (a repeated closing point
  // is not among them). All coordinates are writable. A hole is an inner ring
  // of a polygon.
  virtual void OnArea(std::string_view layer, std::span<const Point> ring, bool hole) = 0;
  // An open line of at least two points, all writable.
  virtual void OnOpenLine(std::string_view layer, std::span<const Point> line) = 0;
  virtual void OnSkipped(std::string_view layer, SkipKind kind) = 0;
  // The ring OnArea gets next came without its closing point: the area is
  // closed from its last point back to its first.
  virtual void OnUnclosedRing(std::string_view /*layer*/) {}
};

class FitPointSplines;
class LocalProjection;

struct WalkOptions {
  double arcStep = 5;
  bool hatchAreas = false;
  // Metres per drawing unit: coordinates must be writable once scaled, and ends
  // closer than the closing tolerance in metres close a shape.
  double scale = 1;
  // Longest straight piece of a circle in drawing units; 0: no limit.
  double longestArcPiece = 0;
  // Dimensions and leaders by entity handle; their pieces are skipped.
  const std::unordered_map<std::string, Annotation>* annotations = nullptr;
  // Into local metres around an origin; null leaves coordinates as read.
  const LocalProjection* projection = nullptr;
  // --units degrees: every layer is longitude and latitude to the projection.
  bool inDegrees = false;
  std::uint64_t maxFeatures = std::numeric_limits<std::uint64_t>::max();
  // The splines of a DXF that GDAL leaves out, drawn after its entities.
  const FitPointSplines* fitPointSplines = nullptr;
};

// More features than WalkOptions::maxFeatures came from the drawing.
struct FeatureLimitReached : std::exception {
  const char* what() const noexcept override { return "too many features"; }
};

// The source layer of a feature is its "Layer" field where the format has one
// (DXF), else the name of the GDAL layer.
void WalkDrawing(GDALDataset& dataset, const WalkOptions& options, DrawingSink& sink);

// One geometry as WalkDrawing hands it on, all of it on `layer` (already in
// the frame it is written in: no projection is applied here).
void WalkGeometry(const OGRGeometry& geometry, std::string_view layer, const WalkOptions& options,
                  DrawingSink& sink);

}  // namespace prepdxf
