// Whole runs of prepdxf on small drawings: the exact output layout, layer
// mapping, open and closed shapes, and what is skipped.
#include <gtest/gtest.h>

#include <string>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

// A rectangle of 100 by 50.5 given by four corners: the count in group 90 must match the 10/20
// pairs, and the 1 in group 70 closes the shape, so the first corner is not repeated. The half in
// 50.5 tells the two kinds of check apart: the raw output must hold "50.5", while ReadBack gives
// the rounded 50.
std::string ClosedSquareOn(std::string_view layer) {
  return LfLines({"  0", "LWPOLYLINE", "  8", layer,  " 90", "4",   " 70", "1",
                  " 10", "0",          " 20", "0",    " 10", "100", " 20", "0",
                  " 10", "100",        " 20", "50.5", " 10", "0",   " 20", "50.5"});
}

// Coordinates are passed as text, so a test decides the exact spelling that prepdxf reads, such as
// "90.25" or "-5".
std::string LineOn(std::string_view layer, std::string_view x1, std::string_view y1,
                   std::string_view x2, std::string_view y2) {
  return LfLines({"  0", "LINE", "  8", layer, " 10", x1, " 20", y1, " 11", x2, " 21", y2});
}

// Compares the output byte for byte, so a change to group order, padding, number format or handles
// fails here even if a DXF reader would accept the result.
TEST(Conversion, MappedLayersInTheExactLayout) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"),
             LfDrawing(ClosedSquareOn("APRON") + LineOn("TAXI", "10", "-5", "90.25", "-5")));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--layer", "APRON=4", "--layer", "TAXI=1"},
                             dir.path().string());
  // Stops the test here on failure, since a failed run may leave no out.dxf to compare.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The header comes before any shape. Integer values such as the 1 after $HANDLING are padded to
  // six characters, while coordinates and layer names are not padded.
  std::string expected = Lines({"999", "Written by prepdxf",
                                "  0", "SECTION",
                                "  2", "HEADER",
                                "  9", "$ACADVER",
                                "  1", "AC1009",
                                "  9", "$HANDLING",
                                " 70", "     1",
                                "  0", "ENDSEC",
                                "  0", "SECTION",
                                "  2", "ENTITIES"});
  // The mapped key "4" replaces APRON on the POLYLINE and also on each VERTEX and the SEQEND.
  // Handles in group 5 start at 100 and rise by one for each record, not for each shape: 100 for
  // the POLYLINE, 101 to 104 for its corners, 105 for the SEQEND. Adding or dropping a record
  // shifts every handle after it.
  expected += Lines({"  0", "POLYLINE", "  5", "100", "  8", "4", " 66", "     1", " 10", "0",
                     " 20", "0", " 30", "0", " 70", "     1"});
  expected +=
      Lines({"  0", "VERTEX", "  5", "101", "  8", "4", " 10", "0", " 20", "0", " 30", "0"});
  expected +=
      Lines({"  0", "VERTEX", "  5", "102", "  8", "4", " 10", "100", " 20", "0", " 30", "0"});
  expected +=
      Lines({"  0", "VERTEX", "  5", "103", "  8", "4", " 10", "100", " 20", "50.5", " 30", "0"});
  expected +=
      Lines({"  0", "VERTEX", "  5", "104", "  8", "4", " 10", "0", " 20", "50.5", " 30", "0"});
  expected += Lines({"  0", "SEQEND", "  5", "105", "  8", "4"});
  // The LINE goes on counting from the SEQEND's 105. A height of 0 is written for both ends,
  // although the source line gives none.
  expected += Lines({"  0", "LINE", "  5", "106", "  8", "1", " 10", "10", " 20", "-5", " 30", "0",
                     " 11", "90.25", " 21", "-5", " 31", "0"});
  expected += Lines({"  0", "ENDSEC", "  0", "EOF"});
  EXPECT_EQ(ReadBytes(dir.File("out.dxf")), expected);
  // The report is searched for these lines rather than compared whole, so its other text may
  // change without breaking this test.
  EXPECT_NE(run.out.find("Layer 4: 1 areas, 0 lines\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Layer 1: 0 areas, 1 lines\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Written to out.dxf: 1 areas, 1 lines\n"), std::string::npos);
}

// Without a mapping, layers "4" and "5" come through under their own names. A --layer for a layer
// the drawing does not have only warns, and the run still exits with 0.
TEST(Conversion, UnmappedLayersKeepTheirNames) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawing(ClosedSquareOn("4") + LineOn("5", "1", "2", "3", "4")));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--layer", "GONE=7"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The corners at 50.5 read back as 50, because a half goes to the even neighbour. An area lists
  // its four corners without repeating the first.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"),
            (LayerContent{{{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}, {}}));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "5"), (LayerContent{{}, {{1, 2, 3, 4}}}));
  EXPECT_NE(run.out.find("Warning: no layer \"GONE\" in in.dxf: --layer GONE=7 was not used"),
            std::string::npos)
      << run.out;
}

// One entity per case, read back by the translators' reader on its layer.
struct ShapeCase {
  const char* label;
  std::string entity;
  // Areas come first, then segments as x1, y1, x2, y2, all in rounded whole numbers. Leaving both
  // empty means that the run is expected to fail.
  LayerContent expected;
};

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

// A drawing that gives the translators nothing fails and writes no OUT.
TEST_P(ShapeTest, ReadBackAsAreasOrSegments) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawing(GetParam().entity));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  // An empty expectation selects the failing path: exit code 4 and no out.dxf. It returns before
  // ReadBack, which would have no file to read.
  if (GetParam().expected == LayerContent{}) {
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_FALSE(FileExists(dir.File("out.dxf")));
    return;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), GetParam().expected);
}

// The test reads back layer "4" and passes no --layer, so a new case has to draw on "4". Expected
// values are rounded with halves going to even: 10.5 becomes 10, 13.5 becomes 14, -12.5 becomes
// -12 and -0.5 becomes 0. An open polyline of three points gives two segments, each starting where
// the one before ended.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    testing::Values(
        ShapeCase{"ClosedLwPolylineIsArea",
                  ClosedSquareOn("4"),
                  {{{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}, {}}},
        ShapeCase{
            "OpenLwPolylineIsSegments",
            LfLines({"  0", "LWPOLYLINE", "  8", "4",    " 90", "3", " 70", "0",    " 10", "0",
                     " 20", "0",          " 10", "10.5", " 20", "0", " 10", "10.5", " 20", "-20"}),
            {{}, {{0, 0, 10, 0}, {10, 0, 10, -20}}}},
        // Closed by its points alone: the repeated first point is not written again.
        ShapeCase{"RepeatedFirstPointIsArea",
                  LfLines({"  0", "POLYLINE", "  8", "4", " 66", "1", " 70", "0",
                           "  0", "VERTEX",   "  8", "4", " 10", "1", " 20", "1",
                           "  0", "VERTEX",   "  8", "4", " 10", "9", " 20", "1",
                           "  0", "VERTEX",   "  8", "4", " 10", "9", " 20", "7",
                           "  0", "VERTEX",   "  8", "4", " 10", "1", " 20", "1",
                           "  0", "SEQEND",   "  8", "4"}),
                  {{{{1, 1}, {9, 1}, {9, 7}}}, {}}},
        // Only two distinct points: nothing to enclose, so it stays a line.
        ShapeCase{"ThereAndBackIsSegments",
                  LfLines({"  0", "LWPOLYLINE", "  8", "4", " 90", "3", " 70", "0", " 10", "0",
                           " 20", "0",          " 10", "6", " 20", "0", " 10", "0", " 20", "0"}),
                  {{}, {{0, 0, 6, 0}, {6, 0, 0, 0}}}},
        ShapeCase{
            "LineIsSegment", LineOn("4", "-12.5", "13.5", "2.5", "-0.5"), {{}, {{-12, 14, 2, 0}}}},
        ShapeCase{"TextsPointsAndFillsGiveNothing",
                  LfLines({"  0", "POINT", "  8", "4", " 10", "5", " 20", "5", "  0", "TEXT",
                           "  8", "4",     " 10", "1", " 20", "1", " 40", "2", "  1", "APRON"}),
                  {{}, {}}}),
    [](const testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.label); });

}  // namespace
