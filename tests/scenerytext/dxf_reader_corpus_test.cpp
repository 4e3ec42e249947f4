// The reader on real drawings written by other programs: every drawing scans
// to its end or to a named coordinate error, and the drawings whose layout
// fits give the entities they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dxf_reader.h"
#include "dxf_test_sink.h"
#include "file_errors.h"
#include "test_support.h"

namespace {

using namespace dxf_test;
namespace fs = std::filesystem;

// Scans the drawings below CORPUS_DIR, which the build has to define. One test goes wide: it runs
// each drawing through a fixed set of keys with a single reader, rewound before each scan, and
// lets CheckingSink watch the order and range of what arrives. The others go deep and compare the
// events from two named drawings with exact values. Tests skip when their drawings are absent, so
// a tree without the corpus still passes.
const fs::path kCorpus = CORPUS_DIR;

std::vector<fs::path> CorpusDrawings() {
  std::vector<fs::path> drawings;
  for (const char* folder : {"real", "writers"}) {
    // With an error code given, a missing folder yields an empty range instead of an exception. If
    // both are missing the list is empty, and the caller skips.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(kCorpus / folder, ignored)) {
      if (entry.path().extension() == ".dxf") drawings.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting keeps the order of failures the same from one machine
  // to the next.
  std::sort(drawings.begin(), drawings.end());
  return drawings;
}

// One more than the number of LFs, to count a last line without a line end. "a\nb" gives 2, and so
// does "a\n", which is enough for an upper bound on error line numbers.
std::uint64_t LineCount(const std::string& bytes) {
  std::uint64_t count = 0;
  for (char c : bytes) count += c == '\n' ? 1 : 0;
  return count + 1;
}

// The low end lies half a unit below the 32-bit minimum, because -2147483648.5 rounds to its even
// neighbour -2147483648 and still fits.
bool Writable(double value) {
  return std::isfinite(value) && value >= -2147483648.5 && value <= 2147483647.5;
}

// Checks the order of the events as they arrive.
class CheckingSink : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  void OnPolylineBegin() override {
    EXPECT_FALSE(open) << "begin inside a polyline";
    open = true;
    ++polylines;
  }
  void OnVertex(double x, double y) override {
    EXPECT_TRUE(open) << "vertex outside a polyline";
    EXPECT_TRUE(Writable(x) && Writable(y)) << x << " " << y;
    ++vertices;
  }
  void OnPolylineEnd() override {
    EXPECT_TRUE(open) << "end without begin";
    open = false;
  }
  void OnSegment(double x1, double y1, double x2, double y2) override {
    EXPECT_TRUE(Writable(x1) && Writable(y1) && Writable(x2) && Writable(y2));
    ++segments;
  }
  // Carries the state between callbacks: set by begin, cleared by end, and read once more after
  // the scan to catch a polyline that was not closed.
  bool open = false;
  int polylines = 0;
  long vertices = 0;
  long segments = 0;
};

TEST(Corpus, EveryDrawingScansForEveryKey) {
  std::vector<fs::path> drawings = CorpusDrawings();
  if (drawings.empty()) GTEST_SKIP() << "no corpus";
  for (const fs::path& path : drawings) {
    const std::uint64_t lines = LineCount(testing_support::ReadBytes(path.string()));
    scenery::DxfReader reader;
    ASSERT_TRUE(reader.Open(path.string())) << path;
    for (Scan scan : {Scan::Polylines, Scan::Lines}) {
      const std::vector<std::string> keys = scan == Scan::Polylines
                                                ? std::vector<std::string>{"4", "1", "2"}
                                                : std::vector<std::string>{"5", "7", "4", "1", "3"};
      for (const std::string& key : keys) {
        SCOPED_TRACE(path.filename().string() + " key " + key);
        // The scan before left the reader at the end of the drawing or at the line of an error, so
        // without this the next key would miss entities.
        ASSERT_TRUE(scenery::RewindDxf(reader));
        // A new sink for each scan, since a coordinate error can stop the last one with its
        // polyline still open.
        CheckingSink sink;
        try {
          if (scan == Scan::Polylines) {
            scenery::ScanPolylines(reader, key, sink);
          } else {
            scenery::ScanLineEntities(reader, key, sink);
          }
          // Reached only when the scan returns normally. After an error an open polyline is
          // expected, so the handler doesn't look at it.
          EXPECT_FALSE(sink.open) << "polyline left open";
          EXPECT_TRUE(reader.Lines().AtEnd());
        } catch (const scenery::CoordinateError& error) {
          // A layout that does not fit may take a number from a wrong line.
          EXPECT_GE(error.lineNumber, 1u);
          EXPECT_LE(error.lineNumber, lines);
          EXPECT_FALSE(error.text.empty());
        }
      }
    }
  }
}

TEST(Corpus, FittingR12LinesAreReadRight) {
  const fs::path path = kCorpus / "writers" / "ezdxf-r12.dxf";
  if (!fs::exists(path)) GTEST_SKIP() << "no corpus";
  // Key "2" is there for its zero: a key that selects nothing must end without events and without
  // an error.
  const std::vector<std::pair<std::string, std::size_t>> counts = {{"5", 35}, {"7", 3}, {"4", 6},
                                                                   {"1", 2},  {"3", 2}, {"2", 0}};
  for (const auto& [key, count] : counts) {
    ScanResult scan = ScanFile(path.string(), Scan::Lines, key);
    EXPECT_FALSE(scan.error.has_value()) << key;
    EXPECT_EQ(scan.events.size(), count) << "key " << key;
  }
  ScanResult taxilines = ScanFile(path.string(), Scan::Lines, "5");
  ASSERT_FALSE(taxilines.events.empty());
  EXPECT_EQ(taxilines.events[0], Segment(-2928.8184, 403.96, -2870.7295, 418.9828));
  EXPECT_EQ(taxilines.events[1], Segment(-2832.0036, 428.998, -2773.9147, 444.0208));
  EXPECT_EQ(ScanFile(path.string(), Scan::Lines, "1").events,
            (Events{Segment(-2971.9678, 371.1099, 513.3637, 1272.4779),
                    Segment(-2982.4837, 411.7721, 502.8478, 1313.1401)}));
  EXPECT_EQ(ScanFile(path.string(), Scan::Lines, "3").events,
            (Events{Segment(-2612.7429, 578.6637, -2590.4755, 584.4224),
                    Segment(-2613.9948, 583.5044, -2591.7274, 589.2632)}));
}

TEST(Corpus, MisfitR12VerticesShiftIntoAnError) {
  // Each vertex has a "70 0" pair more than the layout: the second vertex
  // takes its X from the layer line, and the fourth reads X from "VERTEX".
  const fs::path path = kCorpus / "writers" / "ezdxf-r12.dxf";
  if (!fs::exists(path)) GTEST_SKIP() << "no corpus";
  ScanResult scan = ScanFile(path.string(), Scan::Polylines, "1");
  // The layout has 12 lines to a vertex and this drawing 14, so each read lands two lines earlier
  // in its vertex. X should be 6 lines below the name; it comes from 4 below (layer 1), then 2
  // below (handle 37), then the name itself. No End follows, because the error breaks off the
  // scan.
  EXPECT_EQ(scan.events,
            (Events{Begin(), Vertex(-2971.5922, 369.6577), Vertex(1, 513.7393), Vertex(37, 1)}));
  ASSERT_TRUE(scan.error.has_value());
  EXPECT_EQ(scan.error->kind, scenery::CoordinateError::Kind::InvalidNumber);
  EXPECT_EQ(scan.error->lineNumber, 1142u);
  EXPECT_EQ(scan.error->text.view(), "VERTEX");
}

// Checks the layout against a second program's output, with key "0" and the full event list, so an
// extra segment would fail too.
TEST(Corpus, SingleFittingLineOfAnotherWriter) {
  const fs::path path = kCorpus / "real" / "ixmilia-teigha-r12.dxf";
  if (!fs::exists(path)) GTEST_SKIP() << "no corpus";
  ScanResult scan = ScanFile(path.string(), Scan::Lines, "0");
  EXPECT_FALSE(scan.error.has_value());
  EXPECT_EQ(scan.events, Events{Segment(0, 0, 10, 10)});
}

}  // namespace
