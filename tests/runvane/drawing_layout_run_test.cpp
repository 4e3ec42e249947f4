// Whole runs on drawings that are not in the fixed R12 layout: one warning
// line on stderr when the drawing is opened, the advice after an unreadable
// number that is an entity name, and stdout and the output files exactly as
// without the warning.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hostile_input.h"
#include "runvane_run.h"

namespace runvane_test {
namespace {

constexpr std::string_view kOnlyFixedLayout =
    "; only R12 drawings in the fixed layout are read. Convert it with prepdxf first.\n";
constexpr std::string_view kAdvice =
    "The drawing is not in the fixed R12 layout; convert it with prepdxf first.\n";

std::string HeaderSection(std::string_view version) {
  return Lines(
      {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", version, "  0", "ENDSEC"});
}

std::string BinaryStart(std::string_view sentinel) {
  return std::string(sentinel) + "\r\n\x1a" + std::string(1, '\0') + "\x01\x02\x03 binary groups";
}

const std::string kAllOutputs =
    Lines({"OUTPUT out.sca", "SMOUTPUT out.sm", "BGLCOMPOUTPUT out.bgc"});

struct Outcome {
  RunResult run;
  std::string outputs;  // the three files, banner dates masked
};

Outcome RunOn(const std::string& drawing) {
  ScratchDir dir;
  Outcome outcome{RunWithCfg(dir, CompleteCfg(kAllOutputs), drawing), ""};
  for (const char* file : {"out.sca", "out.sm", "out.bgc"}) {
    outcome.outputs += MaskBannerDate(ReadBytes(dir.File(file)));
  }
  return outcome;
}

struct WarningCase {
  const char* name;
  std::string drawing;
  std::string warning;  // the stderr line
  std::string twin;     // the same to the reader, in the fixed layout
  friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(LayoutWarningTest, OneLineOnStderrAndNothingElseChanges) {
  const WarningCase& c = GetParam();
  Outcome warned = RunOn(c.drawing);
  Outcome plain = RunOn(c.twin);
  ASSERT_EQ(warned.run.exitCode, 0) << warned.run.err;
  ASSERT_EQ(plain.run.exitCode, 0) << plain.run.err;
  EXPECT_EQ(warned.run.err, c.warning);
  EXPECT_EQ(plain.run.err, "");
  EXPECT_EQ(MaskConsole(warned.run.out), MaskConsole(plain.run.out));
  EXPECT_EQ(warned.outputs, plain.outputs);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, LayoutWarningTest,
    ::testing::Values(
        WarningCase{
            "R2000", HeaderSection("AC1015") + hostile_input::FeatureDrawing(),
            "Warning: drawing.dxf is a DXF of version AC1015" + std::string(kOnlyFixedLayout),
            HeaderSection("AC1009") + hostile_input::FeatureDrawing()},
        WarningCase{
            "R2018", HeaderSection("AC1032") + hostile_input::FeatureDrawing(),
            "Warning: drawing.dxf is a DXF of version AC1032" + std::string(kOnlyFixedLayout),
            HeaderSection("AC1006") + hostile_input::FeatureDrawing()},
        WarningCase{"Binary", BinaryStart("AutoCAD Binary DXF"),
                    "Warning: drawing.dxf is a binary DXF" + std::string(kOnlyFixedLayout),
                    BinaryStart("AutoCAD Binary DXG")},
        // A LINE with a third group pair before its coordinates, on a layer
        // no feature reads.
        WarningCase{
            "LineWithThreePairs",
            DxfDrawing(hostile_input::ReplaceFirst(DxfLine("9", "1", "2", "3", "4"), "  8\r\n9\r\n",
                                                   "  8\r\n9\r\n 62\r\n1\r\n")),
            "Warning: drawing.dxf holds a LINE at line 6 that is not in the fixed layout" +
                std::string(kOnlyFixedLayout),
            DxfDrawing(DxfLine("9", "1", "2", "3", "4"))}),
    [](const ::testing::TestParamInfo<WarningCase>& param) { return param.param.name; });

TEST(LayoutWarningTest, NoneForDrawingsInTheLayout) {
  for (const std::string& drawing :
       {hostile_input::FeatureDrawing(), HeaderSection("AC1009") + hostile_input::FeatureDrawing(),
        UnselectedDrawing(), std::string()}) {
    ScratchDir dir;
    RunResult run = RunWithCfg(dir, CompleteCfg(kAllOutputs), drawing);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
  }
}

// An R12 polyline whose vertex carries a flag group, as several libraries
// write it: every count after it shifts, and a section name is met where
// the reader wants the second vertex's Y.
std::string FlaggedVertexDrawing() {
  return DxfDrawing(
      Lines({"POLYLINE", "  5", "1F",  "  8",    "4",   " 66", "1",   " 10",    "0.0",
             " 20",      "0.0", " 30", "0.0",    " 70", "1",   "  0", "VERTEX", "  5",
             "20",       "  8", "4",   " 10",    "1.0", " 20", "2.0", " 30",    "0.0",
             " 70",      "0",   "  0", "SEQEND", "  5", "21",  "  8", "4",      "  0"}));
}

TEST(LayoutAdviceTest, FollowsAnInvalidNumberThatIsAnEntityName) {
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"})), FlaggedVertexDrawing());
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.err,
            "Warning: drawing.dxf holds a VERTEX at line 22 that is not in the fixed layout" +
                std::string(kOnlyFixedLayout) +
                "Runtime error 106: invalid numeric format in drawing.dxf at line 42: ENDSEC\n" +
                std::string(kAdvice));
}

TEST(LayoutAdviceTest, OnlyForTextsThatBeginWithAnEntityName) {
  ScratchDir dir;
  RunResult run = RunWithCfg(
      dir, CompleteCfg(Lines({"OUTPUT out.sca"})),
      DxfDrawing(DxfLine("4", "LINE2", "2", "3", "4") + DxfLine("4", "12,5", "2", "3", "4")));
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.err,
            "Runtime error 106: invalid numeric format in drawing.dxf at line 12: LINE2\n" +
                std::string(kAdvice));
  run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"})),
                   DxfDrawing(DxfLine("4", "12,5", "2", "3", "4")));
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.err, "Runtime error 106: invalid numeric format in drawing.dxf at line 12: 12,5\n");
}

}  // namespace
}  // namespace runvane_test
