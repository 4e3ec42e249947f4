// Running the built prepdxf, and reading its output back with the translators'
// own reader: areas and segments per layer key at rounded coordinates.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dxf_reader.h"
#include "test_support.h"

namespace prepdxf_test {

using namespace testing_support;

using RoundedPoint = std::pair<std::int32_t, std::int32_t>;
using RoundedArea = std::vector<RoundedPoint>;
using RoundedSegment = std::array<std::int32_t, 4>;

struct LayerContent {
  std::vector<RoundedArea> areas;
  std::vector<RoundedSegment> segments;
  bool operator==(const LayerContent&) const = default;
};

// Runs prepdxf in `dir`.
inline RunResult RunPrepdxf(const std::vector<std::string>& args, const std::string& dir) {
  return RunProgram(PREPDXF_BINARY, args, dir);
}

class CollectingSink : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  explicit CollectingSink(LayerContent& content) : content_(content) {}
  void OnPolylineBegin() override { content_.areas.emplace_back(); }
  void OnVertex(double x, double y) override {
    content_.areas.back().emplace_back(scenery::RoundCoordinate(x), scenery::RoundCoordinate(y));
  }
  void OnPolylineEnd() override {}
  void OnSegment(double x1, double y1, double x2, double y2) override {
    content_.segments.push_back({scenery::RoundCoordinate(x1), scenery::RoundCoordinate(y1),
                                 scenery::RoundCoordinate(x2), scenery::RoundCoordinate(y2)});
  }

 private:
  LayerContent& content_;
};

// What the translators read from `path` for one layer key.
inline LayerContent ReadBack(const std::string& path, std::string_view key) {
  LayerContent content;
  CollectingSink sink(content);
  scenery::DxfReader reader;
  EXPECT_TRUE(reader.Open(path)) << path;
  scenery::ScanPolylines(reader, key, sink);
  EXPECT_TRUE(scenery::RewindDxf(reader));
  scenery::ScanLineEntities(reader, key, sink);
  return content;
}

// Lines joined with bare line feeds, as most CAD programs write them.
inline std::string LfLines(std::initializer_list<std::string_view> lines) {
  return Lines(lines, "\n");
}

// A drawing of `entities` whose header names its unit by $INSUNITS code
// (LF line ends); no header at all for a negative code.
inline std::string LfDrawingIn(int insUnits, const std::string& entities) {
  std::string header;
  if (insUnits >= 0) {
    header = LfLines({"  0", "SECTION", "  2", "HEADER", "  9", "$INSUNITS", " 70"}) +
             std::to_string(insUnits) + "\n" + LfLines({"  0", "ENDSEC"});
  }
  return header + LfLines({"  0", "SECTION", "  2", "ENTITIES"}) + entities +
         LfLines({"  0", "ENDSEC", "  0", "EOF"});
}

// A drawing in metres of `entities`.
inline std::string LfDrawing(const std::string& entities) {
  return LfDrawingIn(6, entities);
}

// OUT as an earlier run of prepdxf left it, from before its drawings bore a
// mark: a taxiway line on "1".
inline std::string EarlierOutput() {
  return Lines({"  0", "SECTION",   "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009",
                "  9", "$HANDLING", " 70", "     1", "  0", "ENDSEC",   "  0", "SECTION",
                "  2", "ENTITIES",  "  0", "LINE",   "  5", "100",      "  8", "1",
                " 10", "0",         " 20", "0",      " 30", "0",        " 11", "250",
                " 21", "0",         " 31", "0",      "  0", "ENDSEC",   "  0", "EOF"});
}

}  // namespace prepdxf_test
