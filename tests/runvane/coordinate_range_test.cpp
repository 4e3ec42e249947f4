// Whole runs at the edges of the coordinate range: a coordinate whose whole
// number fits its columns (ten, nine in the dotted lines) is written, any
// other ends the run with run-time error 207 naming the drawing, the line and
// the text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runvane_run.h"

namespace runvane_test {
namespace {

struct RangeCase {
  const char* name;
  const char* key;  // 4: a marking line, 5: a taxiway dotted line
  const char* x1;
  const char* written;  // the start of the SCASM statement, or null when refused
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class CoordinateRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(CoordinateRangeTest, FitsItsColumnsOrIsRefused) {
  const RangeCase& c = GetParam();
  ScratchDir dir;
  // One line; its X1 stands on line 12.
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"})),
                             DxfDrawing(DxfLine(c.key, c.x1, "0", "1", "2")));
  if (c.written != nullptr) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(ReadBytes(dir.File("out.sca")).find("\r\n" + std::string(c.written)),
              std::string::npos);
  } else {
    EXPECT_EQ(run.exitCode, 207);
    EXPECT_EQ(run.err, std::string("Runtime error 207: invalid floating point operation in "
                                   "drawing.dxf at line 12: ") +
                           c.x1 + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CoordinateRangeTest,
    ::testing::Values(
        RangeCase{"LowestThatFits", "4", "-999999999",
                  "  MoveTo(-999999999         0         0 )\r\n"},
        RangeCase{"RoundsUpToTheLowest", "4", "-999999999.4",
                  "  MoveTo(-999999999         0         0 )\r\n"},
        // A half goes to the even neighbour, -1000000000.
        RangeCase{"HalfBelowTheLowest", "4", "-999999999.5", nullptr},
        RangeCase{"OneBillionBelowZero", "4", "-1000000000", nullptr},
        RangeCase{"Int32Minimum", "4", "-2147483648", nullptr},
        RangeCase{"HighestInt32", "4", "2147483647",
                  "  MoveTo(2147483647         0         0 )\r\n"},
        RangeCase{"DottedLowestThatFits", "5", "-99999999", "  DotLine(-99999999        0"},
        RangeCase{"DottedBelowTheLowest", "5", "-100000000", nullptr},
        RangeCase{"DottedHighestThatFits", "5", "999999999", "  DotLine(999999999        0"},
        RangeCase{"DottedAboveTheHighest", "5", "999999999.5", nullptr}),
    [](const ::testing::TestParamInfo<RangeCase>& param) { return param.param.name; });

}  // namespace
}  // namespace runvane_test
