// DxfReader: picks the POLYLINE/VERTEX/SEQEND and LINE entities of one layer
// key out of an ASCII drawing by counting lines in the fixed layout of these
// entities, and hands each selected entity to a sink while the file is read.
// It keeps nothing but the current line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "coordinate_number.h"
#include "coordinate_range.h"
#include "line_reader.h"
#include "short_text.h"

namespace scenery {

// The two kinds of entity the scans select: POLYLINE with its VERTEX
// entities, and LINE.
enum class EntityKind { Polyline, Line };

struct PolylineSink {
  virtual ~PolylineSink() = default;
  // The key of a polyline matched; its first VERTEX line is still to come,
  // and the drawing may end before it.
  virtual void OnPolylineSelected() {}
  // The first VERTEX line of a selected polyline has been found.
  virtual void OnPolylineBegin() = 0;
  virtual void OnVertex(double x, double y) = 0;
  // A vertex replayed for a job that takes only whole numbers: the numbers
  // it writes of x and y (RoundCoordinate), by default handed on as values.
  virtual void OnWholeVertex(std::int32_t x, std::int32_t y) { OnVertex(x, y); }
  // The polyline's SEQEND was read, or the drawing ended inside it.
  virtual void OnPolylineEnd() = 0;
};

struct SegmentSink {
  virtual ~SegmentSink() = default;
  // The key of a LINE matched; its end points are still to come.
  virtual void OnLineSelected() {}
  virtual void OnSegment(double x1, double y1, double x2, double y2) = 0;
};

class DxfReader {
 public:
  // False when the drawing cannot be opened.
  bool Open(std::string_view path);
  const std::string& FileName() const { return lines_.FileName(); }
  LineReader& Lines() { return lines_; }

  // A program whose coordinate columns are narrower than the 32-bit range
  // refuses, as out of range, every coordinate whose whole-number form lies
  // outside `limits`, rather than have its text cut. The limits hold for the
  // following scans.
  void LimitCoordinates(CoordinateRange limits) { limits_ = limits; }
  CoordinateRange CoordinateLimits() const { return limits_; }

 private:
  LineReader lines_;
  CoordinateRange limits_ = kWholeRange;
};

// Reopens the drawing at its first line; false when it cannot be reopened.
bool RewindDxf(DxfReader& reader);

// Asked in OnPolylineSelected or OnLineSelected: the line of the selected
// entity's name, counted from 1. The name stands four lines above its key.
std::uint64_t SelectedEntityLine(DxfReader& reader);

// The scans deliver only values whose rounded form fits 32 bits and the
// reader's limits (RoundCoordinate, coordinate_number.h).
// Both scans read from the current position to the end of the drawing and
// throw CoordinateError for a coordinate that cannot be written, and
// FileReadError when the drawing cannot be read.
void ScanPolylines(DxfReader& reader, std::string_view layerKey, PolylineSink& sink);
void ScanLineEntities(DxfReader& reader, std::string_view layerKey, SegmentSink& sink);

}  // namespace scenery
