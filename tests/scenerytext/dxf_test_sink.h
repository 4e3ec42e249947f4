// A sink that records the reader's events, and helpers that scan a drawing
// given as bytes.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dxf_reader.h"
#include "file_errors.h"
#include "test_support.h"

namespace dxf_test {

struct Event {
  char kind;  // 'B' begin, 'V' vertex, 'E' end, 'S' segment
  // Coordinates that a kind does not use stay 0, so the defaulted comparison can cover every
  // field. It is exact, with no tolerance: an expected value must equal the converted number.
  double a = 0, b = 0, c = 0, d = 0;
  friend bool operator==(const Event&, const Event&) = default;
};

// GoogleTest prints events through this when a comparison fails: a vertex reads V(1,2), and kinds
// without coordinates show only their letter.
inline std::ostream& operator<<(std::ostream& out, const Event& e) {
  out << e.kind;
  if (e.kind == 'V') out << "(" << e.a << "," << e.b << ")";
  if (e.kind == 'S') out << "(" << e.a << "," << e.b << "," << e.c << "," << e.d << ")";
  return out;
}

using Events = std::vector<Event>;

inline Event Begin() {
  return {'B'};
}
inline Event End() {
  return {'E'};
}
inline Event Vertex(double x, double y) {
  return {'V', x, y};
}
inline Event Segment(double x1, double y1, double x2, double y2) {
  return {'S', x1, y1, x2, y2};
}

// OnPolylineSelected and OnLineSelected are left to the base classes, so a selection alone leaves
// no event here; a test that needs one overrides the callback in a derived sink.
class RecordingSink : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  void OnPolylineBegin() override { events.push_back(Begin()); }
  void OnVertex(double x, double y) override { events.push_back(Vertex(x, y)); }
  void OnPolylineEnd() override { events.push_back(End()); }
  void OnSegment(double x1, double y1, double x2, double y2) override {
    events.push_back(Segment(x1, y1, x2, y2));
  }
  Events events;
};

enum class Scan { Polylines, Lines };

struct ScanResult {
  Events events;
  std::optional<scenery::CoordinateError> error;
};

inline void RunScan(scenery::DxfReader& reader, Scan scan, std::string_view key,
                    RecordingSink& sink) {
  if (scan == Scan::Polylines) {
    scenery::ScanPolylines(reader, key, sink);
  } else {
    scenery::ScanLineEntities(reader, key, sink);
  }
}

// Scans the drawing at `path`, keeping the events raised before an error.
inline ScanResult ScanFile(const std::string& path, Scan scan, std::string_view key) {
  scenery::DxfReader reader;
  ScanResult result;
  EXPECT_TRUE(reader.Open(path));
  // Declared outside the try block, so that the events recorded before a coordinate error survive
  // it. Other exceptions pass through to the test.
  RecordingSink sink;
  try {
    RunScan(reader, scan, key, sink);
  } catch (const scenery::CoordinateError& error) {
    result.error = error;
  }
  result.events = sink.events;
  return result;
}

// Scans the drawing `bytes`, stored as `drawing.dxf` in a scratch folder.
inline ScanResult ScanBytes(const std::string& bytes, Scan scan, std::string_view key) {
  testing_support::ScratchDir dir;
  std::string path = dir.File("drawing.dxf");
  testing_support::WriteBytes(path, bytes);
  // The reader is local to ScanFile, so it is gone before `dir` is destroyed at the end of this
  // function.
  return ScanFile(path, scan, key);
}

inline Events Polylines(const std::string& bytes, std::string_view key) {
  ScanResult result = ScanBytes(bytes, Scan::Polylines, key);
  // A coordinate error fails the calling test and shows the error's text, yet the events recorded
  // before it are still returned.
  EXPECT_FALSE(result.error.has_value()) << (result.error ? result.error->text.view() : "");
  return result.events;
}

inline Events LineEntities(const std::string& bytes, std::string_view key) {
  ScanResult result = ScanBytes(bytes, Scan::Lines, key);
  EXPECT_FALSE(result.error.has_value()) << (result.error ? result.error->text.view() : "");
  return result.events;
}

}  // namespace dxf_test
