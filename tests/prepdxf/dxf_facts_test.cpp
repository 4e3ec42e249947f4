// Dimensions and leaders are skipped and counted, whatever GDAL renders them
// into, and a binary DXF is named as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

// A LINE entity with its handle (5), layer (8), start (10, 20) and end (11, 21). The handle is
// what ties an entity to the facts gathered about it, so each line here has its own.
std::string LineOn(std::string_view layer, std::string_view handle, std::string_view x1,
                   std::string_view y1, std::string_view x2, std::string_view y2) {
  return LfLines(
      {"  0", "LINE", "  5", handle, "  8", layer, " 10", x1, " 20", y1, " 11", x2, " 21", y2});
}

// One taxiway and one dimension on layer 1; GDAL hands over the three lines
// of the dimension's block *D1 as lines of layer 1 with the dimension's
// handle, and the lines of the block *D2, inserted by an INSERT, likewise.
const std::string kDimensioned =
    LfLines({"  0", "SECTION", "  2", "HEADER", "  9", "$INSUNITS", " 70", "6",  "  0", "ENDSEC",
             "  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK",     "  8", "0",  "  2", "*D1",
             " 70", "1",       " 10", "0",      " 20", "0",         "  3", "*D1"}) +
    LineOn("0", "20", "0", "-200", "500", "-200") + LineOn("0", "21", "0", "-100", "0", "-210") +
    LineOn("0", "22", "500", "-100", "500", "-210") +
    LfLines({"  0", "ENDBLK", "  8", "0", "  0", "BLOCK", "  8", "0", "  2", "*D2", " 70", "1",
             " 10", "0", " 20", "0", "  3", "*D2"}) +
    LineOn("0", "23", "0", "300", "500", "300") +
    LfLines({"  0", "ENDBLK", "  8", "0", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}) +
    LineOn("1", "30", "0", "-100", "500", "-100") +
    LfLines({"  0", "DIMENSION", "  5",  "31",   "  8", "1",   "  2",  "*D1", " 10",
             "0",   " 20",       "-200", " 11",  "250", " 21", "-200", " 70", "0",
             " 13", "0",         " 23",  "-100", " 14", "500", " 24",  "-100"}) +
    LfLines({"  0", "INSERT", "  5", "32", "  8", "1", "  2", "*D2", " 10", "0", " 20", "0"}) +
    LfLines({"  0", "LEADER", "  5", "33", "  8", "1", "100", "AcDbEntity", "100", "AcDbLeader",
             " 76", "2",      " 10", "0",  " 20", "0", " 10", "100",        " 20", "100"}) +
    LfLines({"  0", "ENDSEC", "  0", "EOF"});

// Runs the same drawing through conversion and listing. The taxiway at y = -100 must be the only
// line left on layer 1; a line from either block, such as the one at y = -200 or y = 300, would
// show up in the comparison.
TEST(DxfFacts, DimensionsAndLeadersAreSkippedAndCounted) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), kDimensioned);
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), (LayerContent{{}, {{0, -100, 500, -100}}}));
  // Counted by entity, not by rendered line: the DIMENSION with handle 31 and the INSERT of *D2
  // with handle 32 make two, although their blocks hold four lines between them.
  EXPECT_NE(run.out.find("Skipped: 2 dimensions\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Skipped: 1 leaders\n"), std::string::npos) << run.out;
  RunResult list = RunPrepdxf({"in.dxf", "--list-layers"}, dir.path().string());
  EXPECT_NE(list.out.find("Layer 1: 1 open lines, 2 dimensions, 1 leaders\n"), std::string::npos)
      << list.out;
}

TEST(DxfFacts, BinaryDrawingsAndReadFailuresAreToldInTheUsersWords) {
  ScratchDir dir;
  // A spline that counts five control points and gives one, which GDAL cannot read.
  WriteBytes(
      dir.File("spline.dxf"),
      LfDrawing(LfLines({"  0", "SPLINE", "  8", "4", "100", "AcDbEntity", "100", "AcDbSpline",
                         " 70", "0",      " 71", "3", " 72", "0",          " 73", "5",
                         " 74", "0",      " 10", "0", " 20", "0",          " 30", "0"})));
  // The lengths are given because the literals hold zero bytes, at which a plain conversion to a
  // string would stop. The first counts 18 letters and blanks, CR, LF, 0x1A and a zero, 22 in all;
  // the second is two zeros, the seven letters of SECTION and a zero.
  WriteBytes(dir.File("binary.dxf"), std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) +
                                         std::string("\x00\x00SECTION\x00", 10));
  RunResult spline = RunPrepdxf({"spline.dxf", "out.dxf"}, dir.path().string());
  EXPECT_EQ(spline.exitCode, 2);
  // The expected text stops before the line number, so the test does not depend on where GDAL
  // gives up.
  EXPECT_NE(spline.err.find("Error: cannot read drawing spline.dxf: error at line "),
            std::string::npos)
      << spline.err;
  // The name of a source file in the message would tell the user nothing.
  EXPECT_EQ(spline.err.find(".cpp"), std::string::npos) << spline.err;
  // A binary drawing must be refused in the same words whether it is to be converted or only
  // listed.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"binary.dxf", "out.dxf"},
        std::vector<std::string>{"binary.dxf", "--list-layers"}}) {
    RunResult binary = RunPrepdxf(args, dir.path().string());
    EXPECT_EQ(binary.exitCode, 2);
    EXPECT_NE(binary.err.find("Error: cannot read drawing binary.dxf: it is a binary DXF"),
              std::string::npos)
        << binary.err;
  }
  // Checked once at the end for both conversions above, the spline's and the binary drawing's:
  // neither may leave an output file behind.
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
}

}  // namespace
