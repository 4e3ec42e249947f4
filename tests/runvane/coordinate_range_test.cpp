// Whole runs at the edge of the coordinate range: a coordinate whose whole
// number fits its ten columns is written, a lower one ends the run with
// run-time error 207 naming the drawing, the line and the text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runvane_run.h"

namespace runvane_test {
namespace {

struct RangeCase {
  const char* name;
  const char* x1;
  const char* written;  // the SCASM move statement, or null when refused
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class CoordinateRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(CoordinateRangeTest, FitsItsColumnsOrIsRefused) {
  const RangeCase& c = GetParam();
  ScratchDir dir;
  // One marking line; its X1 stands on line 12.
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"})),
                             DxfDrawing(DxfLine("4", c.x1, "0", "1", "2")));
  if (c.written != nullptr) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(ReadBytes(dir.File("out.sca")).find(std::string(c.written) + "\r\n"),
              std::string::npos);
  } else {
    EXPECT_EQ(run.exitCode, 207);
    EXPECT_EQ(run.err, std::string("Runtime error 207: invalid floating point operation in "
                                   "drawing.dxf at line 12: ") +
                           c.x1 + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, CoordinateRangeTest,
                         ::testing::Values(RangeCase{"LowestThatFits", "-999999999",
                                                     "  MoveTo(-999999999         0         0 )"},
                                           RangeCase{"RoundsUpToTheLowest", "-999999999.4",
                                                     "  MoveTo(-999999999         0         0 )"},
                                           // A half goes to the even neighbour, -1000000000.
                                           RangeCase{"HalfBelowTheLowest", "-999999999.5", nullptr},
                                           RangeCase{"OneBillionBelowZero", "-1000000000", nullptr},
                                           RangeCase{"Int32Minimum", "-2147483648", nullptr},
                                           RangeCase{"HighestInt32", "2147483647",
                                                     "  MoveTo(2147483647         0         0 )"}),
                         [](const ::testing::TestParamInfo<RangeCase>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace runvane_test
