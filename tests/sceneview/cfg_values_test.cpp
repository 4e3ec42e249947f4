// CFG values that the outputs cannot take: the picture warns of them as the
// translators do, and its legend marks each one.
#include <gtest/gtest.h>

#include "sceneview_run.h"

namespace {

using namespace sceneview_test;

// The translator's warnings on the same CFG and drawing.
std::string TranslatorWarnings(const std::string& program, const std::string& cfg,
                               const std::string& drawing) {
  // The file must be called drawing.dxf because the CFG's INPUT line names it, relative to the
  // folder the program runs in.
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"), cfg);
  WriteBytes(dir.File("drawing.dxf"), drawing);
  RunResult run = RunProgram(program, {"--no-signal", "run.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.err;
}

// Unusable values only bring warnings: the run still ends with 0 and draws the picture. The
// polygon and the two lines give the apron, taxiway and road layers one entity each.
TEST(CfgValuesTest, TheLegendMarksWhatRunvaneWarnsOf) {
  const std::string cfg =
      Lines({"INPUT drawing.dxf", "OUTPUT out.sca", "DEGLAT 45", "MINLAT 30", "SECLAT 15",
             "DEGLON 9", "MINLON 12", "SECLON 5", "HEIGHT 120", "APRCOLOR Z", "APRBRIGHTNESS 100",
             "TAXYWIDTH wide", "ROADWIDTH 0"});
  const std::string drawing =
      DxfDrawing(DxfPolyline("4", {{"0", "0"}, {"10", "0"}, {"10", "10"}}) +
                 DxfLine("1", "0", "20", "50", "20") + DxfLine("3", "0", "40", "50", "40"));
  ScratchDir dir;
  RunResult run = DrawWithCfg(dir, cfg, drawing);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, TranslatorWarnings(RUNVANE_BINARY, cfg, drawing));
  // Two empty texts would be equal as well, so this makes sure that there was something to warn
  // of.
  EXPECT_NE(run.err, "");
  const std::string picture = ReadBytes(dir.File("picture.svg"));
  // The closing tag in each text pins the mark to the end of its legend line. TAXYWIDTH also names
  // the width drawn in its place, while ROADWIDTH 0 has no such remark.
  for (const char* keys : {
           ">APRCOLOR Z Red (not a colour code), APRBRIGHTNESS 100 (not a brightness)</text>",
           ", TAXYWIDTH wide m (not a width in metres, drawn 1 m wide)</text>",
           ", ROADWIDTH 0 m (not a width in metres)</text>",
       }) {
    EXPECT_NE(picture.find(keys), std::string::npos) << keys;
  }
}

// The airport legend says "colour number" where the other says "colour code", so the two modes
// need a test each. This CFG has no reference point keywords, and the run must succeed without
// them.
TEST(CfgValuesTest, TheAirportLegendMarksWhatTarnookWarnsOf) {
  const std::string cfg = Lines({"INPUT drawing.dxf", "AIRPORTOUT out.apt", "APRCOLOR grey"});
  const std::string drawing = DxfDrawing(DxfPolyline("4", {{"0", "0"}, {"10", "0"}, {"9", "9"}}));
  ScratchDir dir;
  RunResult run = DrawWithCfg(dir, cfg, drawing, {"--airport"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, TranslatorWarnings(TARNOOK_BINARY, cfg, drawing));
  EXPECT_NE(run.err, "");
  EXPECT_NE(ReadBytes(dir.File("picture.svg")).find(">APRCOLOR grey (not a colour number)</text>"),
            std::string::npos);
}

}  // namespace
