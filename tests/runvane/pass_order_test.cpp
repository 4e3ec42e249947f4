// The layer order of each pass and the drawing's coordinate failures, seen
// through the emitters' console reports.
#include <gtest/gtest.h>

#include <ostream>

#include "runvane_run.h"

namespace runvane_test {
namespace {

// The emitters' reports for a drawing in which nothing is selected.
const std::string kApron = "Processed:      0 apron type polygon(s)";
// The count is the 0; the 2 belongs to the layer's name and stays the same whatever the count.
const std::string kApron2 = "Processed:      0 aprons 2 type polygon(s)";
const std::string kSurfaces = "Processed:      0 surfaces type polygon(s)";
const std::string kTaxiLines = "Processed:      0 taxiline(s)";
const std::string kNiteLines = "Processed:      0 night dotted line(s)";
const std::string kLines = "Processed:      0 line(s)";
// These texts are compared whole with the console, so spelling and spacing have to match the
// emitter's report exactly.
const std::string kTaxiways = "Processed:      0 taxyway(s)";
const std::string kRoads = "Processed:      0 road(s)";

// Naming all three outputs makes all three passes run in one go. SCASM and Scenery Maker share one
// layer order; BglComp swaps the first two layers and the last two, so aprons 2 comes before the
// aprons and the roads before the taxiways.
TEST(PassOrderTest, LayersInTheOrderOfEachPass) {
  ScratchDir dir;
  RunResult run = RunWithCfg(
      dir, CompleteCfg(Lines({"OUTPUT out.sca", "SMOUTPUT out.sm", "BGLCOMPOUTPUT out.bgc"})));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The heap size and the elapsed time change from run to run, so they are compared as <kb> and
  // <s>. The rest must match line for line, which also shows that no layer reports twice.
  EXPECT_EQ(MaskConsole(run.out), ConsoleLines({TitleLine(),
                                                "Exclude: FALSE",
                                                "Available heap : <kb> Kbytes",
                                                "Processing Scasm....",
                                                kApron,
                                                kApron2,
                                                kSurfaces,
                                                kTaxiLines,
                                                kNiteLines,
                                                kLines,
                                                kTaxiways,
                                                kRoads,
                                                "Processing Scenery Maker....",
                                                kApron,
                                                kApron2,
                                                kSurfaces,
                                                kTaxiLines,
                                                kNiteLines,
                                                kLines,
                                                kTaxiways,
                                                kRoads,
                                                "Processing BglComp....",
                                                kApron2,
                                                kApron,
                                                kSurfaces,
                                                kTaxiLines,
                                                kNiteLines,
                                                kLines,
                                                kRoads,
                                                kTaxiways,
                                                "Done!",
                                                "Elapsed: <s> seconds"}));
}

// Only the BglComp output is named, so the other two passes do not appear. An excluded layer
// leaves no report at all, not even one with a count of 0, and that is how the console shows that
// its emitter was not called.
TEST(PassOrderTest, ExcludedLayersAreNotCalled) {
  ScratchDir dir;
  RunResult run = RunWithCfg(
      dir,
      CompleteCfg(Lines({"BGLCOMPOUTPUT out.bgc"}),
                  Lines({"EXCLUDEAPRONS", "EXCLUDESURFACES", "EXCLUDENITELINES", "EXCLUDEROADS"})));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // EXCLUDEAPRONS leaves aprons 2 in place, and EXCLUDENITELINES leaves the other two line layers.
  // The remaining four keep their order from the full pass. The Exclude line still says FALSE, so
  // it does not reflect these keywords.
  EXPECT_EQ(MaskConsole(run.out),
            ConsoleLines({TitleLine(), "Exclude: FALSE", "Available heap : <kb> Kbytes",
                          "Processing BglComp....", kApron2, kTaxiLines, kLines, kTaxiways, "Done!",
                          "Elapsed: <s> seconds"}));
}

struct CoordinateCase {
  const char* name;
  // Goes into the drawing as written, so it can hold text that is no number.
  std::string x1;
  int exitCode;
  // The whole expected error text without its final line end, which the test adds.
  std::string error;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const CoordinateCase& c, std::ostream* os) { *os << c.name; }
};

class CoordinateFailureTest : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateFailureTest, NamesTheDrawingAndItsLine) {
  const CoordinateCase& c = GetParam();
  ScratchDir dir;
  // Only the roads are read; the LINE's x1 stands on line 12 of the drawing.
  std::string cfg =
      CompleteCfg(Lines({"OUTPUT out.sca"}),
                  Lines({"EXCLUDEAPRONS", "EXCLUDEAPRNS2", "EXCLUDESURFACES", "EXCLUDETAXILINES",
                         "EXCLUDENITELINES", "EXCLUDELINES", "EXCLUDETAXIS"}));
  // Key 3 selects the line for the roads, the one layer left in the pass. The other three
  // coordinates are valid, so x1 alone can cause the failure.
  RunResult run = RunWithCfg(dir, cfg, DxfDrawing(DxfLine("3", c.x1, "20.0", "30.0", "40.0")));
  EXPECT_EQ(run.exitCode, c.exitCode);
  // Compares all of the error output, so a second message or a warning would fail the test too.
  EXPECT_EQ(run.err, c.error + "\n");
  // The run must end at the bad coordinate and not go on to report success.
  EXPECT_EQ(run.out.find("Done!"), std::string::npos);
}

// The two cases fail for different reasons. "12,5" is not a number in this format because of the
// comma, while 1e300 is well formed but too large to be used as a coordinate. In both, the exit
// code equals the number in the message, and the text is quoted as the drawing has it.
INSTANTIATE_TEST_SUITE_P(
    Drawings, CoordinateFailureTest,
    ::testing::Values(
        CoordinateCase{"InvalidNumber", "12,5", 106,
                       "Runtime error 106: invalid numeric format in drawing.dxf at line 12: 12,5"},
        CoordinateCase{"OutOfRange", "1e300", 207,
                       "Runtime error 207: invalid floating point operation in drawing.dxf at "
                       "line 12: 1e300"}),
    [](const ::testing::TestParamInfo<CoordinateCase>& param) { return param.param.name; });

}  // namespace
}  // namespace runvane_test
