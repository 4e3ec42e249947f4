// The sinks of the drawing scans: one measures the extent of what will be
// drawn, the others write each selected entity into the picture the moment
// the reader reports it, so nothing of the drawing is kept. Each shape may
// carry a title that names its feature and the drawing line of its entity,
// which a browser shows when the pointer rests on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "dxf_reader.h"
#include "output_file.h"
#include "output_syntax.h"
#include "picture_frame.h"
#include "short_text.h"

namespace sceneview {

// The extent of every point the drawing scans report, and their entities.
class ExtentSink final : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  explicit ExtentSink(Bounds& bounds) : bounds_(bounds) {}
  std::uint64_t Entities() const { return entities_; }
  void OnPolylineBegin() override { ++entities_; }
  void OnVertex(double x, double y) override;
  void OnPolylineEnd() override {}
  void OnSegment(double x1, double y1, double x2, double y2) override;

 private:
  Bounds& bounds_;
  std::uint64_t entities_ = 0;
};

// What the shapes' titles name: the feature, and the drawing line of each
// entity, read from `reader`; null there, the shapes carry no titles.
struct ShapeTitles {
  scenery::DxfReader* reader = nullptr;
  std::string_view feature;
};

// Ends a shape element: its title, when there are titles, and its close.
class ShapeEnd {
 public:
  ShapeEnd(const ShapeTitles& titles, scenery::EntityKind entities)
      : titles_(titles), entities_(entities) {}
  // Inside the selection event: the line of the entity's name.
  void NoteEntity();
  // What follows the element's attributes: "/>", or the title and the
  // element's end tag.
  scenery::ShortText Text(std::string_view element) const;

 private:
  const ShapeTitles& titles_;
  scenery::EntityKind entities_;
  std::uint64_t entityLine_ = 0;
};

// Areas: one closed path per polyline, in the fill of the enclosing group.
class AreaPainter final : public scenery::PolylineSink {
 public:
  // `countAtSelection`: a polygon counts as soon as its key matched, as the
  // Airport file has it; otherwise at its first vertex, as runvane counts.
  AreaPainter(scenery::OutputFile& out, bool countAtSelection, const ShapeTitles& titles)
      : out_(out),
        countAtSelection_(countAtSelection),
        end_(titles, scenery::EntityKind::Polyline) {}
  std::uint64_t Count() const { return count_; }
  void OnPolylineSelected() override;
  void OnPolylineBegin() override { vertices_ = 0; }
  void OnVertex(double x, double y) override;
  void OnPolylineEnd() override;

 private:
  scenery::OutputFile& out_;
  const bool countAtSelection_;
  ShapeEnd end_;
  std::uint64_t count_ = 0;
  std::uint64_t vertices_ = 0;
};

// Strokes: one line per LINE entity, in the stroke of the enclosing group.
class StrokePainter final : public scenery::SegmentSink {
 public:
  StrokePainter(scenery::OutputFile& out, const ShapeTitles& titles)
      : out_(out), end_(titles, scenery::EntityKind::Line) {}
  std::uint64_t Count() const { return count_; }
  void OnLineSelected() override { end_.NoteEntity(); }
  void OnSegment(double x1, double y1, double x2, double y2) override;

 private:
  scenery::OutputFile& out_;
  ShapeEnd end_;
  std::uint64_t count_ = 0;
};

// The dots of the dotted lines are drawn this many pixels across, so that
// they show at every extent.
inline constexpr double kDotPixels = 4.0;
// The fixed width of the marking lines, in metres.
inline constexpr double kMarkingLineWidth = 1.0;

// What a dotted line's step is computed from, as the dotted-line emitter
// has it in its job.
struct DotRule {
  scenery::ShortText layerName;
  std::int32_t dotCount = 5;
  runvane::OutputSyntax syntax = runvane::OutputSyntax::Scasm;
  double dotDiameter = 1.0;  // in metres
};

// Dotted lines: the dots of each stroke from its written start point towards
// its written end point, one written dot step apart, the last at or before
// the end point.
class DotPainter final : public scenery::SegmentSink {
 public:
  DotPainter(scenery::OutputFile& out, const DotRule& rule, const ShapeTitles& titles)
      : out_(out), rule_(rule), end_(titles, scenery::EntityKind::Line) {}
  std::uint64_t Count() const { return count_; }
  void OnLineSelected() override { end_.NoteEntity(); }
  void OnSegment(double x1, double y1, double x2, double y2) override;

 private:
  scenery::OutputFile& out_;
  const DotRule& rule_;
  ShapeEnd end_;
  std::uint64_t count_ = 0;
};

// The step as the pass's statement writes it, read back as a number.
double WrittenDotStep(const scenery::ShortText& stepText);

}  // namespace sceneview
