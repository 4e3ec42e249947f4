/*
 * Takes the shapes of the drawing walk, scales them to metres and passes them through checks to
 * the R12 writer. Closed rings go through Area, open lines through Line and WriteLine, and
 * WriteSegments writes the line entities for both. With joining on, Line only stores the lines;
 * Finish joins them and sends the chains to Area or WriteLine. Finish must therefore run after the
 * last shape and before the counts are read.
 */
#include "shapes/shape_writer.h"

#include <cmath>

#include "base/ring_closure.h"
#include "base/shape_kind.h"
#include "base/translator_limits.h"
#include "shapes/distinct_points.h"
#include "shapes/segment_joiner.h"

namespace prepdxf {

namespace {

std::vector<Point> Scaled(std::span<const Point> points, double scale) {
  std::vector<Point> scaled(points.begin(), points.end());
  for (Point& point : scaled) point = Point{point.x * scale, point.y * scale, point.z * scale};
  return scaled;
}

}  // namespace

void ShapeWriter::OnArea(std::string_view layer, std::span<const Point> ring, bool hole) {
  Area(layer, Scaled(ring, scale_), hole);
}

void ShapeWriter::OnOpenLine(std::string_view layer, std::span<const Point> line) {
  Line(layer, Scaled(line, scale_));
}

void ShapeWriter::OnSkipped(std::string_view layer, SkipKind kind) {
  layers_.For(layer);  // a layer that only held skipped kinds was still there
  Skip(kind);
}

// Both flags only go from false to true, so noting a joined ring a second time changes nothing.
// The limits themselves still pass: x = 180 is within, 180.5 is not.
void ShapeWriter::Note(const std::vector<Point>& points) {
  for (const Point& point : points) {
    seenPoints_ = true;
    if (std::abs(point.x) > 180 || std::abs(point.y) > 90) beyondDegrees_ = true;
  }
}

void ShapeWriter::Area(std::string_view sourceLayer, std::vector<Point> ring, bool hole) {
  Note(ring);
  OutputLayer& output = layers_.For(sourceLayer);
  // Taken before the repeats go: three corners of which two round alike leave two, which counts as
  // degenerate and as collapsed, while a ring that came with two counts as degenerate alone.
  const bool hadCorners = ring.size() >= 3;
  DropRingRepeats(ring);
  if (ring.size() < 3) {
    Skip(SkipKind::Degenerate);
    if (hadCorners) ++collapsed_;
    return;
  }
  if (ClosedShapeOn(output.name, layers_.KindFor(sourceLayer)) == ClosedShapeAs::Lines) {
    if (WithinTranslators(output, ring, scenery::EntityKind::Line)) {
      WriteSegments(output, ring, true);
    }
    return;
  }
  // Checked before the polyline is begun, so a refused ring leaves no part of itself in the
  // output.
  if (!WithinTranslators(output, ring, scenery::EntityKind::Polyline)) return;
  writer_.BeginPolyline(output.dxfName);
  for (const Point& point : ring) writer_.WriteVertex(output.dxfName, point);
  writer_.EndPolyline(output.dxfName);
  ++output.areas;
  if (hole) ++holes_;
}

void ShapeWriter::Line(std::string_view sourceLayer, std::vector<Point> line) {
  Note(line);
  if (!join_) {
    WriteLine(sourceLayer, std::move(line));
    return;
  }
  std::string source(sourceLayer);
  // Lines of different source layers stay apart even when both go to one output layer. The order
  // of first appearance is kept separately, because an unordered_map has none to rely on.
  auto [entry, added] = joinLines_.try_emplace(source);
  if (added) joinOrder_.push_back(source);
  entry->second.push_back(std::move(line));
}

void ShapeWriter::WriteLine(std::string_view sourceLayer, std::vector<Point> line) {
  OutputLayer& output = layers_.For(sourceLayer);
  if (OpenShapeOn(output.name, layers_.KindFor(sourceLayer)) == OpenShapeAs::Skipped) {
    Skip(SkipKind::OpenOnAreaLayer);
    return;
  }
  if (!WithinTranslators(output, line, scenery::EntityKind::Line)) return;
  const std::uint64_t repeats = DropRepeats(line);
  Skip(SkipKind::ZeroLength, repeats);
  collapsed_ += repeats;
  WriteSegments(output, line, false);
}

void ShapeWriter::WriteSegments(OutputLayer& output, const std::vector<Point>& points,
                                bool closing) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    writer_.WriteLineEntity(output.dxfName, points[i], points[i + 1]);
    ++output.lines;
  }
  // Four corners give three segments above and this fourth one; with two points it would lie on
  // the segment already written.
  if (closing && points.size() > 2) {
    writer_.WriteLineEntity(output.dxfName, points.back(), points.front());
    ++output.lines;
  }
}

bool ShapeWriter::WithinTranslators(OutputLayer& output, const std::vector<Point>& points,
                                    scenery::EntityKind kind) {
  const scenery::CoordinateRange range = TranslatorRange(output.name, kind);
  for (const Point& point : points) {
    // The translators read the point back from its text, which holds the same value.
    if (range.Holds(scenery::RoundCoordinate(point.x)) &&
        range.Holds(scenery::RoundCoordinate(point.y))) {
      continue;
    }
    // Counted once a shape, since the first point out of range ends the test.
    ++(kind == scenery::EntityKind::Polyline ? output.areasBeyondTranslators
                                             : output.linesBeyondTranslators);
    return false;
  }
  return true;
}

void ShapeWriter::Finish() {
  for (const std::string& source : joinOrder_) {
    std::vector<std::vector<Point>>& lines = joinLines_[source];
    for (Chain& chain : JoinLines(lines, kClosingToleranceMetres)) {
      if (chain.closed) {
        // The joiner knows nothing of nesting, so a ring inside another is not counted as a hole.
        Area(source, std::move(chain.points), false);
      } else {
        WriteLine(source, std::move(chain.points));
      }
    }
    lines.clear();
    lines.shrink_to_fit();
  }
  joinOrder_.clear();
}

}  // namespace prepdxf
