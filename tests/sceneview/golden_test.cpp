// Whole pictures of two small drawings, compared byte for byte with SVG
// derived by hand: one with every feature, one with excluded features and a
// dotted line whose dot step lies halfway between two whole numbers.
#include <gtest/gtest.h>

#include "sceneview_run.h"

namespace {

using namespace sceneview_test;

// Shared by both CFGs below. They give the label "45d 30m 15s N, 9d 12m 5s", whose last letter is
// E unless the CFG also has WEST.
const std::string kReferenceKeywords = Lines(
    {"DEGLAT 45", "MINLAT 30", "SECLAT 15", "DEGLON 9", "MINLON 12", "SECLON 5", "HEIGHT 120"});

// Every feature once, in the extent x -10..50, y -10..50.
std::string EveryFeatureDrawing() {
  // The entity type and the layer together choose the feature: layer 4 holds an apron as a
  // polyline but a plain line as a LINE, and layer 1 a second apron or a taxiway. The order of the
  // entities matters too, since the numbers given to Titled below follow the drawing's text. A
  // polyline takes 22 lines and 12 more for each vertex, a LINE takes 18: the first apron is at 6,
  // the next at 6 + 22 + 4 * 12 = 76, the surface at 76 + 22 + 3 * 12 = 134. Moving or adding an
  // entity shifts all the numbers after it.
  return DxfDrawing(DxfPolyline("4", {{"10", "10"}, {"30", "10"}, {"30", "30"}, {"10", "30"}}) +
                    DxfPolyline("1", {{"35", "10"}, {"50", "10"}, {"50", "25"}}) +
                    DxfPolyline("2", {{"-10", "-10"}, {"5", "-10"}, {"5", "5"}, {"-10", "5"}}) +
                    DxfLine("5", "0", "40", "50", "40") + DxfLine("7", "0", "45", "30", "45") +
                    DxfLine("4", "10", "20", "30", "20") + DxfLine("1", "-10", "0", "50", "0") +
                    DxfLine("3", "-10", "50", "50", "50"));
}

// The groups are expected in painting order, aprons first and roads last, so a later one covers an
// earlier one where they overlap. The taxiway crosses the surface polygon at Y 0, for example, and
// is painted over it. The legend lists the features in the same order, with 44 pixels from one
// swatch to the next: 82, 126, 170 and so on to 390.
TEST(GoldenPictureTest, EveryFeatureInItsColourWidthAndPlace) {
  ScratchDir dir;
  // Several values are here for their special handling. The & and < of APRTEXT must come out as
  // entities, and the byte C9 in ROADTEXTURE as a numeric character reference. The colour code 0a
  // is in lower case and must still find its colour. WEST turns the longitude's letter to W.
  // ROADWIDTH is left out on purpose: the roads are then 10 m wide, and the legend adds
  // "(default)".
  const std::string cfg =
      "INPUT drawing.dxf\r\nOUTPUT out.sca\r\n" + kReferenceKeywords +
      Lines({"WEST", "APRCOLOR 5", "APRTEXT A&B<.BMP", "APR2COLOR 6", "SURCOLOR 9", "SCALE 1",
             "ROTATION 0", "TLDOTS 5", "NLDOTS 2", "NIGHTLINESCOLOR 13", "LINCOLOR 4",
             "TAXYCOLOR 2", "TAXYWIDTH 14", "ROADCOLOR 0a", "ROADTEXTURE R\xC9.BMP"});
  RunResult run = DrawWithCfg(dir, cfg, EveryFeatureDrawing());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The missing road width is reported on standard output, as its first line below, and not as a
  // warning, so the error stream has to stay empty.
  EXPECT_EQ(run.err, "");
  // Lines is given "\n" here because the program's messages end in LF alone, while the CFG and the
  // picture use its default line end, CR LF.
  EXPECT_EQ(run.out,
            Lines({"Road Width Keyword not found in CFG, defaulting to 10 meters",
                   "Processed:      1 apron type polygon(s)",
                   "Processed:      1 aprons 2 type polygon(s)",
                   "Processed:      1 surfaces type polygon(s)", "Processed:      1 taxiline(s)",
                   "Processed:      1 night dotted line(s)", "Processed:      1 line(s)",
                   "Processed:      1 taxyway(s)", "Processed:      1 road(s)",
                   "Picture written: picture.svg"},
                  "\n"));

  // Extent 60 m; margin 60/20 + 7 (half the 14 m taxiway) = 10 m a side:
  // an 80 m square round the centre 20,20, 10 pixels a metre. Y is negated.
  // Taxi line: 50 m, 5 dots, 50/6 + 1 = 9.33, written 9. Night line: 30 m,
  // NLDOTS 2, 30/3 + 1 = 11. Dots 4 px = 0.4 m across.
  const std::string expected =
      PictureStart("-20 -60 80 80") +
      Lines({
          R"(<g id="APRONS" fill="#ff0000">)",
          R"(<path d="M10 -10)",
          "L30 -10",
          "L30 -30",
          "L10 -30",
          "Z\"" + Titled("path", "APRONS", "POLYLINE", 6),
          "</g>",
          R"(<g id="APRONS-2" fill="#00a000">)",
          R"(<path d="M35 -10)",
          "L50 -10",
          "L50 -25",
          "Z\"" + Titled("path", "APRONS 2", "POLYLINE", 76),
          "</g>",
          R"(<g id="SURFACES" fill="#ffff00">)",
          R"(<path d="M-10 10)",
          "L5 10",
          "L5 -5",
          "L-10 -5",
          "Z\"" + Titled("path", "SURFACES", "POLYLINE", 134),
          "</g>",
          R"(<g id="TAXIWAYS-DOTTED-LINES" fill="#0000a0" stroke="#0000a0" stroke-width="0.4" stroke-linecap="round">)",
          R"(<path d="M0 -40 L50.01 -40" stroke-dasharray="0 9")" +
              Titled("path", "TAXIWAYS DOTTED LINES", "LINE", 204),
          "</g>",
          R"(<g id="NIGHT-DOTTED-LINES" fill="#ff9020" stroke="#ff9020" stroke-width="0.4" stroke-linecap="round">)",
          R"(<path d="M0 -45 L30.01 -45" stroke-dasharray="0 11")" +
              Titled("path", "NIGHT DOTTED LINES", "LINE", 222),
          "</g>",
          R"(<g id="LINES" fill="none" stroke="#ffffff" stroke-width="1" stroke-linecap="round">)",
          R"(<line x1="10" y1="-20" x2="30" y2="-20")" + Titled("line", "LINES", "LINE", 240),
          "</g>",
          R"(<g id="TAXIWAYS" fill="none" stroke="#808080" stroke-width="14" stroke-linecap="round">)",
          R"(<line x1="-10" y1="0" x2="50" y2="0")" + Titled("line", "TAXIWAYS", "LINE", 258),
          "</g>",
          R"(<g id="ROADS" fill="none" stroke="#b08850" stroke-width="10" stroke-linecap="round">)",
          R"(<line x1="-10" y1="-50" x2="50" y2="-50")" + Titled("line", "ROADS", "LINE", 276),
          "</g>",
          // Arms of a 40th of the view.
          R"(<g id="reference-point" stroke="#00e0ff" stroke-width="0.4" fill="none">)",
          R"(<line x1="-2" y1="0" x2="2" y2="0"/>)",
          R"(<line x1="0" y1="-2" x2="0" y2="2"/>)",
          R"(<circle cx="0" cy="0" r="1.2"/>)",
          R"(<text x="2" y="-2" font-size="1.2" stroke="none" fill="#00e0ff">0,0 45d 30m 15s N, 9d 12m 5s W</text>)",
          "</g>",
          "</svg>",
      }) +
      // The subtitle and the roads' keys are wider than the panel at their
      // sizes: 40.08 and 41.09 font sizes wide, in 456 and 428 pixels.
      LegendStart("runvane: drawing.dxf",
                  "As the SCASM output has it: its layer order (later over earlier) and its dot "
                  "steps",
                  "11.38") +
      Lines({
          R"(<rect x="816" y="82" width="18" height="18" fill="#ff0000" stroke="#202020"/>)",
          R"(<text x="844" y="96" font-size="14">APRONS: 1 apron type polygon(s)</text>)",
          R"(<text x="844" y="113" font-size="11">APRCOLOR 5 Red, APRTEXT A&amp;B&lt;.BMP</text>)",
          R"(<rect x="816" y="126" width="18" height="18" fill="#00a000" stroke="#202020"/>)",
          R"(<text x="844" y="140" font-size="14">APRONS 2: 1 aprons 2 type polygon(s)</text>)",
          R"(<text x="844" y="157" font-size="11">APR2COLOR 6 Green</text>)",
          R"(<rect x="816" y="170" width="18" height="18" fill="#ffff00" stroke="#202020"/>)",
          R"(<text x="844" y="184" font-size="14">SURFACES: 1 surfaces type polygon(s)</text>)",
          R"(<text x="844" y="201" font-size="11">SURCOLOR 9 Yellow</text>)",
          R"(<rect x="816" y="214" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="819" y1="223" x2="834" y2="223" stroke="#0000a0" stroke-width="4" stroke-linecap="round" stroke-dasharray="0 6"/>)",
          R"(<text x="844" y="228" font-size="14">TAXIWAYS DOTTED LINES: 1 taxiline(s)</text>)",
          R"(<text x="844" y="245" font-size="11">colour fixed 11 NightBlue, TLDOTS 5</text>)",
          R"(<rect x="816" y="258" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="819" y1="267" x2="834" y2="267" stroke="#ff9020" stroke-width="4" stroke-linecap="round" stroke-dasharray="0 6"/>)",
          R"(<text x="844" y="272" font-size="14">NIGHT DOTTED LINES: 1 night dotted line(s)</text>)",
          R"(<text x="844" y="289" font-size="11">NIGHTLINESCOLOR 13 NightOrange, NLDOTS 2</text>)",
          R"(<rect x="816" y="302" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="816" y1="311" x2="834" y2="311" stroke="#ffffff" stroke-width="4"/>)",
          R"(<text x="844" y="316" font-size="14">LINES: 1 line(s)</text>)",
          R"(<text x="844" y="333" font-size="11">LINCOLOR 4 White</text>)",
          R"(<rect x="816" y="346" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="816" y1="355" x2="834" y2="355" stroke="#808080" stroke-width="4"/>)",
          R"(<text x="844" y="360" font-size="14">TAXIWAYS: 1 taxyway(s)</text>)",
          R"(<text x="844" y="377" font-size="11">TAXYCOLOR 2 Grey, TAXYWIDTH 14 m</text>)",
          R"(<rect x="816" y="390" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="816" y1="399" x2="834" y2="399" stroke="#b08850" stroke-width="4"/>)",
          R"(<text x="844" y="404" font-size="14">ROADS: 1 road(s)</text>)",
          R"(<text x="844" y="421" font-size="10.42">ROADCOLOR 0a SandDark, ROADTEXTURE R&#xC9;.BMP, ROADWIDTH 10 m (default)</text>)",
          R"(<text x="816" y="472" font-size="12">Reference point at 0,0: 45d 30m 15s N, 9d 12m 5s W</text>)",
          R"(<text x="816" y="492" font-size="12">HEIGHT 120, SCALE 1, ROTATION 0</text>)",
          R"(<text x="816" y="512" font-size="12">Drawing units as metres, Y axis up; SCALE and ROTATION not applied</text>)",
          "</g>",
      }) +
      ScaleAndNorth("200", "20") + Lines({"</svg>"});
  // Some of the numbers above follow from the 80 m view. Its left edge is 20 - 40 = -20 and its
  // top edge -20 - 40 = -60, as Y is negated. The scale bar stands for 20 m, a quarter of the
  // view, and so is 200 pixels long. Text that is too wide for its space shrinks to fit: 456 /
  // 40.08 gives 11.38 for the subtitle and 428 / 41.09 gives 10.42 for the roads' keys. A change
  // to the margin or the view moves most of these at once.
  EXPECT_EQ(ReadBytes(dir.File("picture.svg")), expected);
}

// Excluded features draw nothing and take no room; the taxi line's step is
// 9/6 + 1 = 2.5, which the Scenery Maker output writes as 2.
std::string ExcludedDrawing() {
  // The excluded entities lie where they would show if they still counted: the road at Y -30 and
  // the taxiway at Y 30, reaching to X 50, would both enlarge the view. Only the last LINE, 9 m
  // long, is drawn. Its Titled number is 100, because the excluded entities before it still take
  // up lines of the drawing: 6 + 58 for the polyline + 18 + 18.
  return DxfDrawing(DxfPolyline("4", {{"0", "0"}, {"10", "0"}, {"10", "10"}}) +
                    DxfLine("3", "0", "-30", "9", "-30") + DxfLine("1", "0", "30", "50", "30") +
                    DxfLine("5", "0", "0", "9", "0"));
}

// The caller passes the whole output line without its line end. That line is the one difference
// between the two runs below, so a different dot step can come only from the kind of output. The
// taxiway's width of 20 m would add 10 m of margin a side if an excluded feature still counted.
// NLDOTS is left out, which the legend shows as "NLDOTS absent".
std::string ExcludedCfg(std::string_view output) {
  return "INPUT drawing.dxf\r\n" + std::string(output) + "\r\n" + kReferenceKeywords +
         Lines({"APRCOLOR 3", "APR2COLOR 1", "SURCOLOR 2", "SCALE 1", "TLDOTS 5", "LINCOLOR 4",
                "ROTATION 0", "NIGHTLINESCOLOR 15", "TAXYCOLOR 2", "TAXYWIDTH 20", "ROADWIDTH 10",
                "ROADCOLOR 1", "EXCLUDEAPRONS", "EXCLUDEROADS", "EXCLUDETAXIS"});
}

// Excluded and empty features are told apart in three places. An excluded one has no line in the
// program's messages, no group in the drawing, and a dashed, unfilled swatch with "excluded by"
// and its keyword in the legend. A feature that merely has no entities reports 0, keeps an empty
// group and has its usual swatch.
TEST(GoldenPictureTest, ExcludedFeaturesAndAHalfwayDotStep) {
  ScratchDir dir;
  RunResult run = DrawWithCfg(dir, ExcludedCfg("SMOUTPUT out.sm"), ExcludedDrawing());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Aprons, taxiways and roads are missing from these lines because they are excluded. ROADWIDTH
  // is given this time, so the notice of the default width is missing as well.
  EXPECT_EQ(run.out,
            Lines({"Processed:      0 aprons 2 type polygon(s)",
                   "Processed:      0 surfaces type polygon(s)", "Processed:      1 taxiline(s)",
                   "Processed:      0 night dotted line(s)", "Processed:      0 line(s)",
                   "Picture written: picture.svg"},
                  "\n"));

  // Extent 0..9 by 0..0 and no stroke with a width: 9.9 m, raised to the
  // least view of 10 m round 4.5,0; 80 pixels a metre, dots 0.05 m.
  const std::string expected =
      PictureStart("-0.5 -5 10 10") +
      Lines({
          R"(<g id="APRONS-2" fill="#404040">)",
          "</g>",
          R"(<g id="SURFACES" fill="#808080">)",
          "</g>",
          R"(<g id="TAXIWAYS-DOTTED-LINES" fill="#0000a0" stroke="#0000a0" stroke-width="0.05" stroke-linecap="round">)",
          R"(<path d="M0 0 L9.01 0" stroke-dasharray="0 2")" +
              Titled("path", "TAXIWAYS DOTTED LINES", "LINE", 100),
          "</g>",
          R"(<g id="NIGHT-DOTTED-LINES" fill="#f0f0ff" stroke="#f0f0ff" stroke-width="0.05" stroke-linecap="round">)",
          "</g>",
          R"(<g id="LINES" fill="none" stroke="#ffffff" stroke-width="1" stroke-linecap="round">)",
          "</g>",
          R"(<g id="reference-point" stroke="#00e0ff" stroke-width="0.05" fill="none">)",
          R"(<line x1="-0.25" y1="0" x2="0.25" y2="0"/>)",
          R"(<line x1="0" y1="-0.25" x2="0" y2="0.25"/>)",
          R"(<circle cx="0" cy="0" r="0.15"/>)",
          R"(<text x="0.25" y="-0.25" font-size="0.15" stroke="none" fill="#00e0ff">0,0 45d 30m 15s N, 9d 12m 5s E</text>)",
          "</g>",
          "</svg>",
      }) +
      // The subtitle is 44 font sizes wide, in 456 pixels.
      LegendStart("runvane: drawing.dxf",
                  "As the Scenery Maker output has it: its layer order (later over earlier) and "
                  "its dot steps",
                  "10.36") +
      Lines({
          R"(<rect x="816" y="82" width="18" height="18" fill="none" stroke="#202020" stroke-dasharray="2 2"/>)",
          R"(<text x="844" y="96" font-size="14">APRONS: excluded by EXCLUDEAPRONS</text>)",
          R"(<text x="844" y="113" font-size="11">APRCOLOR 3 LightGrey</text>)",
          R"(<rect x="816" y="126" width="18" height="18" fill="#404040" stroke="#202020"/>)",
          R"(<text x="844" y="140" font-size="14">APRONS 2: 0 aprons 2 type polygon(s)</text>)",
          R"(<text x="844" y="157" font-size="11">APR2COLOR 1 DarkGrey</text>)",
          R"(<rect x="816" y="170" width="18" height="18" fill="#808080" stroke="#202020"/>)",
          R"(<text x="844" y="184" font-size="14">SURFACES: 0 surfaces type polygon(s)</text>)",
          R"(<text x="844" y="201" font-size="11">SURCOLOR 2 Grey</text>)",
          R"(<rect x="816" y="214" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="819" y1="223" x2="834" y2="223" stroke="#0000a0" stroke-width="4" stroke-linecap="round" stroke-dasharray="0 6"/>)",
          R"(<text x="844" y="228" font-size="14">TAXIWAYS DOTTED LINES: 1 taxiline(s)</text>)",
          R"(<text x="844" y="245" font-size="11">colour fixed 11 NightBlue, TLDOTS 5</text>)",
          R"(<rect x="816" y="258" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="819" y1="267" x2="834" y2="267" stroke="#f0f0ff" stroke-width="4" stroke-linecap="round" stroke-dasharray="0 6"/>)",
          R"(<text x="844" y="272" font-size="14">NIGHT DOTTED LINES: 0 night dotted line(s)</text>)",
          R"(<text x="844" y="289" font-size="11">NIGHTLINESCOLOR 15 NightWhite, NLDOTS absent</text>)",
          R"(<rect x="816" y="302" width="18" height="18" fill="#4f6f46"/>)",
          R"(<line x1="816" y1="311" x2="834" y2="311" stroke="#ffffff" stroke-width="4"/>)",
          R"(<text x="844" y="316" font-size="14">LINES: 0 line(s)</text>)",
          R"(<text x="844" y="333" font-size="11">LINCOLOR 4 White</text>)",
          R"(<rect x="816" y="346" width="18" height="18" fill="none" stroke="#202020" stroke-dasharray="2 2"/>)",
          R"(<text x="844" y="360" font-size="14">TAXIWAYS: excluded by EXCLUDETAXIS</text>)",
          R"(<text x="844" y="377" font-size="11">TAXYCOLOR 2 Grey, TAXYWIDTH 20 m</text>)",
          R"(<rect x="816" y="390" width="18" height="18" fill="none" stroke="#202020" stroke-dasharray="2 2"/>)",
          R"(<text x="844" y="404" font-size="14">ROADS: excluded by EXCLUDEROADS</text>)",
          R"(<text x="844" y="421" font-size="11">ROADCOLOR 1 DarkGrey, ROADWIDTH 10 m</text>)",
          R"(<text x="816" y="472" font-size="12">Reference point at 0,0: 45d 30m 15s N, 9d 12m 5s E</text>)",
          R"(<text x="816" y="492" font-size="12">HEIGHT 120, SCALE 1, ROTATION 0</text>)",
          R"(<text x="816" y="512" font-size="12">Drawing units as metres, Y axis up; SCALE and ROTATION not applied</text>)",
          "</g>",
      }) +
      ScaleAndNorth("160", "2") + Lines({"</svg>"});
  // The view is 10 m wide round 4.5,0, hence the corner -0.5 -5. The margin is a 20th of the 9 m
  // extent a side, 9 + 2 * 0.45 = 9.9, which falls just short of that least size. The arms of the
  // reference mark are 10 / 40 = 0.25 m. A quarter of the view is 2.5 m, and the scale bar takes 2
  // m of it, 160 pixels at 80 a metre.
  EXPECT_EQ(ReadBytes(dir.File("picture.svg")), expected);
}

// The SCASM output rounds the same halfway step up: dots 3 m apart.
TEST(GoldenPictureTest, TheScasmOutputRoundsTheHalfwayStepUp) {
  ScratchDir dir;
  RunResult run = DrawWithCfg(dir, ExcludedCfg("OUTPUT out.sca"), ExcludedDrawing());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Only the dotted path is looked for, as the test before compares a whole picture of the same
  // drawing. The step changes the number of dots: 3 m apart they stand at 0, 3, 6 and 9, four in
  // all, while 2 m apart there are five, at 0, 2, 4, 6 and 8. The path runs to 9.01 and not 9, so
  // the dot at 9 comes before its end.
  EXPECT_NE(
      ReadBytes(dir.File("picture.svg")).find(R"(<path d="M0 0 L9.01 0" stroke-dasharray="0 3">)"),
      std::string::npos);
}

}  // namespace
