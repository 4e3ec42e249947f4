// What the picture puts beside the drawing and how it keeps to its panel:
// the reference point's label on the side that has room, smaller where
// even that is too narrow, and widths wider than the drawing drawn as wide
// as the drawing, named in the legend, never as numbers past drawing.
#include <gtest/gtest.h>

#include "sceneview_run.h"
#include "text_pattern.h"

namespace {

using namespace sceneview_test;

// The complete CFG with the lines of the case after its own, so that they win.
std::string Cfg(std::initializer_list<std::string_view> extra, std::string_view output = "OUTPUT",
                std::string_view secLat = "15") {
  std::string cfg = ReplacedText(RunvaneCfg(), "OUTPUT out.sca", std::string(output) + " out.out");
  cfg = ReplacedText(cfg, "SECLAT 15", "SECLAT " + std::string(secLat));
  return cfg + Lines(extra);
}

std::string Picture(const std::string& cfg, const std::string& drawing, RunResult& run) {
  ScratchDir dir;
  run = DrawWithCfg(dir, cfg, drawing);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadBytes(dir.File("picture.svg"));
}

// The label of the reference point, which the panel of the view shows.
TEST(FurnitureTest, TheReferenceLabelStaysInsideThePanel) {
  struct Case {
    const char* name;
    std::string drawing;
    std::string secLat;
    std::string viewBox;
    std::string label;  // the label's opening tag and its text
  };
  const Case cases[] = {
      // A road left of 0,0: extent 100 by 50, margin 5 + 5 (half the road):
      // a 120 m view, arms of 3. Right of the mark is 4 m, left 104: the
      // label ends left of it.
      {"left", DxfDrawing(DxfLine("3", "-100", "-50", "-10", "-50")), "15", "-110 -35 120 120",
       R"(<text x="-3" y="-3" font-size="1.8" text-anchor="end" stroke="none" fill="#00e0ff">)"
       "0,0 45d 30m 15s N, 9d 12m 5s E</text>"},
      // 0,0 in the middle of a 230 m view (arms of 5.75): 103.5 m on either
      // side, too little for 112.92 font sizes at 3.45; 103.5 / 112.92.
      {"squeezed", DxfDrawing(DxfLine("3", "-100", "0", "100", "0")), "15." + std::string(150, '1'),
       "-115 -115 230 230",
       R"(<text x="5.75" y="-5.75" font-size="0.92" stroke="none" fill="#00e0ff">)"
       "0,0 45d 30m 15." +
           std::string(150, '1') + "s N, 9d 12m 5s E</text>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run;
    const std::string picture = Picture(Cfg({}, "OUTPUT", c.secLat), c.drawing, run);
    EXPECT_NE(picture.find("viewBox=\"" + c.viewBox + "\">"), std::string::npos);
    EXPECT_NE(picture.find(c.label + "\r\n"), std::string::npos) << picture;
  }
}

// Nothing but the drawing and the reference mark stands in the drawing
// panel: the north arrow and the scale bar are in the legend panel.
TEST(FurnitureTest, ArrowAndScaleBarStandInTheLegendPanel) {
  RunResult run;
  const std::string picture = Picture(Cfg({}), DxfDrawing(DxfLine("3", "0", "0", "100", "0")), run);
  const std::size_t legend = picture.find(R"(<rect x="800" y="0" width="480")");
  ASSERT_NE(legend, std::string::npos);
  EXPECT_GT(picture.find(R"(<g id="north-arrow")"), legend);
  EXPECT_GT(picture.find(R"(<g id="scale-bar")"), legend);
  EXPECT_NE(picture.find(R"(<path d="M1240 712 L1254 752 L1240 744 L1226 752 Z"/>)"),
            std::string::npos);
}

// A width wider than the drawing (or no decimal number at all, such as
// 1.7e308) is drawn as wide as the drawing, here its 100 m: half of it a
// side beside the margin of 5 gives a 210 m view, whose quarter holds a
// 50 m scale bar of 50 * 800 / 210 pixels.
TEST(FurnitureTest, WidthsWiderThanTheDrawingAreDrawnAsWideAsTheDrawing) {
  struct Case {
    const char* output;
    const char* width;
    const char* key;      // the layer of the line
    const char* keys;     // the legend's keys of the layer
    const char* warning;  // the warning of a value no syntax takes
  };
  const Case cases[] = {
      {"OUTPUT", "ROADWIDTH 1.7e308", "3",
       "ROADCOLOR 1 DarkGrey, ROADWIDTH 1.7e308 m (not a width in metres, drawn 100 m wide)",
       "Warning: ROADWIDTH \"1.7e308\" is not a width in metres (a decimal number above 0); "
       "written as given\n"},
      // The Scenery Maker roads write the width whole.
      {"SMOUTPUT", "ROADWIDTH 1.7e308", "3",
       "ROADCOLOR 1 DarkGrey, ROADWIDTH 1.7e308 m (not a width in metres, drawn 100 m wide)",
       "Warning: ROADWIDTH \"1.7e308\" is not a width in metres (a decimal number above 0); "
       "written as given\n"},
      {"OUTPUT", "TAXYWIDTH 5000", "1", "TAXYCOLOR 2 Grey, TAXYWIDTH 5000 m (drawn 100 m wide)",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " " + c.width);
    RunResult run;
    const std::string width = std::string(c.width);
    const std::string keyword = width.substr(0, width.find(' '));
    const std::string picture =
        Picture(Cfg({c.width}, c.output), DxfDrawing(DxfLine(c.key, "0", "0", "100", "0")), run);
    EXPECT_EQ(run.err, c.warning);
    EXPECT_NE(picture.find(R"(viewBox="-55 -105 210 210">)"), std::string::npos);
    EXPECT_NE(picture.find(R"(stroke-width="100" stroke-linecap="round">)"), std::string::npos);
    EXPECT_NE(picture.find(std::string(">") + c.keys + "</text>"), std::string::npos);
    EXPECT_NE(picture.find(">" + keyword + " wider than the drawing: drawn 100 m wide</text>"),
              std::string::npos);
    EXPECT_NE(picture.find(R"(<rect x="816" y="768" width="190.48" height="6"/>)"),
              std::string::npos);
    EXPECT_NE(picture.find(">50 m</text>"), std::string::npos);
    // No number longer than a 32-bit coordinate's.
    EXPECT_FALSE(TextPattern("[0-9]{11}").Finds(picture)) << picture;
  }
}

}  // namespace
