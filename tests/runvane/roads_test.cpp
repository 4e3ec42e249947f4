// Golden blocks of the roads in all three syntaxes, with and without texture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "emitter_run.h"

namespace {

using namespace emitter_test;

// Checks the exact text that the road emitter writes in SCASM, Scenery Maker and BglComp syntax.
// Cases() pairs a DXF drawing and a change to the job with the three expected outputs and the
// console report, and the one test passes that list to ExpectEverySyntax together with EmitRoads
// and a callback that builds the job. Where there are roads, an expected output is title, header,
// strokes and closing, in that order. The spaces inside the literals are part of the expectation.
const std::string kTitle =
    ";-----------[ ROADS ]-------------------------------------------------------";

LayerJob RoadJob(OutputSyntax syntax) {
  // The table gives the key, the block title and the report words.
  LayerJob job = TableJob(runvane::Layer::Roads, syntax);
  job.layerNumber = "99";  // never written: the SCASM layer is fixed
  job.colour = "1";
  job.width = "10";
  job.brightness = "50";  // roads have no brightness line
  // The flag is set as well, so the missing brightness line shows that roads ignore a given value,
  // not that none was given.
  job.brightnessGiven = true;
  return job;
}

// The 8 in LayerCall is the fixed layer, so the job's 99 must not turn up here. Spacing and
// capitals differ from the taxiway header (:TagLayer here, :Taglayer there), so the two cannot
// share one helper.
std::string ScasmHeader() {
  return Block({"Area( b N46:12:30 E7:19:45 126 )", "  LayerCall( :TagLayer 8 )", "  Jump( : )", "",
                ":TagLayer", "  RefPoint( 7 :TagPoly 2 N46:12:30 E7:19:45 V1= 0 )",
                "  Monitor3d( :TagPoly   -32767   32767       0   27780  -32767   32767  )",
                "  RotatedCall( :d2 0 0 15 )", "", ":TagPoly", "  Return", "", ":d2"});
}
// Area and Goto name rdobjlab_D and ReferencePoint names rdlab_D; both labels are defined only in
// kSmClosing, so a renamed label has to change in both places.
std::string SmHeader() {
  return Block({"Area (N46:12:30 E7:19:45, 65000,rdobjlab_D)", "  Priority(rdprio_D, 0x11 )",
                "  Goto(rdobjlab_D)",
                "rdprio_D:", "ReferencePoint (N46:12:30 E7:19:45,rdlab_D, 0.5, 482 mt)",
                "  Rotate( roads, 0, 0, 15d )", "  Return", "", "roads:", ""});
}
// FarJump05 names :TagEnd, which kBglClosing defines after the last road.
std::string BglHeader() {
  return Block({"FarJump05 N46:12:30 E7:19:45 12 :TagEnd",
                "RefPoint N46:12:30 E7:19:45 482 2 :TagPoly", "RotatedCall 0 0 15 :d2", "",
                ":TagPoly", "  Return", "", ":d2", ""});
}
// The first Return ends the part that the header opened with :d2, so the closings belong after the
// last stroke. They are left out when the drawing has no road.
const std::string kScasmClosing = Block({"  Return", "", ":TagEnd", "  Return", "  EndA", ""});
const std::string kSmClosing = Block({"", "rdlab_D:", "  Return", "rdobjlab_D:", ""});
const std::string kBglClosing = Block({"  Return", "", ":TagEnd", ""});

// One drawing with its expected result in each syntax.
struct RoadCase {
  const char* name;
  // Runs on the finished RoadJob, so it can overwrite the colour and width set there.
  std::function<void(LayerJob&)> options;
  std::string drawing;
  std::string scasm, sceneryMaker, bglComp;
  // One text for all three syntaxes: the report does not depend on the output format.
  std::string console;
};

std::vector<RoadCase> Cases() {
  std::vector<RoadCase> cases;
  auto none = [](LayerJob&) {};
  // Neither entity is a road: the POLYLINE has the roads' key 3 but the wrong type, and the LINE
  // has the right type but key 1.
  const std::string unselected =
      DxfDrawing(DxfPolyline("3", {{"1", "2"}, {"3", "4"}}) + DxfLine("1", "1", "2", "3", "4"));
  // Without a road only the empty line and the title are written, with no header or closing, and
  // the report still appears with a count of 0.
  cases.push_back({"Empty", none, unselected, Block({"", kTitle}), Block({"", kTitle}),
                   Block({"", kTitle}), "Processed:      0 road(s)\n"});

  // The values exercise rounding to whole numbers: 100.4 gives 100 and -20.6 gives -21, while the
  // halves 250.5 and 8.5 go to the even neighbours 250 and 8. -999999999.4 gives ten characters,
  // the full width of a coordinate column.
  const std::string twoRoads = DxfDrawing(DxfLine("3", "100.4", "-20.6", "250.5", "-20.6") +
                                          DxfLine("3", "-999999999.4", "3", "7", "8.5"));
  // In SCASM and BglComp the width is right-aligned in six columns and x in ten, so -999999999
  // follows the 10 or the command name with no space between. Scenery Maker writes the width
  // unpadded and puts a comma and a space before x. Two empty lines part the roads in SCASM and
  // BglComp, one in Scenery Maker.
  cases.push_back(
      {"TwoRoadsWithoutTexture", none, twoRoads,
       Block({"", kTitle}) + ScasmHeader() +
           Block({"", "  SurfaceColor( 1 F0  )",
                  "  RoadMoveTo(    10       100         0       -21 )",
                  "  RoadLineTo(             250         0       -21 ) ;1", "", "",
                  "  SurfaceColor( 1 F0  )", "  RoadMoveTo(    10-999999999         0         3 )",
                  "  RoadLineTo(               7         0         8 ) ;2", ""}) +
           kScasmClosing,
       Block({"", kTitle}) + SmHeader() +
           Block({"  SurfaceColour (DarkGrey)", "    RoadMoveTo( 10,        100,  0,       -21 )",
                  "    RoadLineTo(                250,  0,       -21 ) ;1", "",
                  "  SurfaceColour (DarkGrey)", "    RoadMoveTo( 10, -999999999,  0,         3 )",
                  "    RoadLineTo(                  7,  0,         8 ) ;2", ""}) +
           kSmClosing,
       Block({"", kTitle}) + BglHeader() +
           Block({"", "  SurfaceColor 1 F0", "  RoadMoveTo       100         0       -21    10",
                  "  RoadLineTo       250         0       -21        ; 1", "", "",
                  "  SurfaceColor 1 F0", "  RoadMoveTo-999999999         0         3    10",
                  "  RoadLineTo         7         0         8        ; 2", ""}) +
           kBglClosing,
       "Processed:      2 road(s)\n"});

  // Three textured roads: the first names the bitmap, the later ones repeat
  // it (BglComp names it each time). The width is cut to six characters in
  // SCASM and BglComp and written whole in Scenery Maker.
  auto textured = [](LayerJob& job) {
    job.texture = "ASPHALT.BMP";
    job.textureGiven = true;
    // Seven characters, one more than the column holds. The cut gives 12.345, where rounding would
    // give 12.346.
    job.width = "12.3456";
    job.colour = "A";
  };
  // Each road starts where the one before ends, yet each keeps its own MoveTo and number: touching
  // roads are not joined.
  const std::string threeRoads =
      DxfDrawing(DxfLine("3", "0", "0", "10", "0") + DxfLine("3", "10", "0", "10", "20") +
                 DxfLine("3", "10", "20", "0", "20"));
  // Per road, the first two entries are the textured Taxi stroke and the last two the plain Road
  // stroke over the same points. The loop below puts the second colour line between the pairs.
  const char* kScasmStrokes[3][4] = {{"  TaxiMoveTo(12.345         0         0         0 )",
                                      "  TaxiLineTo(              10         0         0 ) ;1",
                                      "  RoadMoveTo(12.345         0         0         0 )",
                                      "  RoadLineTo(              10         0         0 ) ;1"},
                                     {"  TaxiMoveTo(12.345        10         0         0 )",
                                      "  TaxiLineTo(              10         0        20 ) ;2",
                                      "  RoadMoveTo(12.345        10         0         0 )",
                                      "  RoadLineTo(              10         0        20 ) ;2"},
                                     {"  TaxiMoveTo(12.345        10         0        20 )",
                                      "  TaxiLineTo(               0         0        20 ) ;3",
                                      "  RoadMoveTo(12.345        10         0        20 )",
                                      "  RoadLineTo(               0         0        20 ) ;3"}};
  std::string scasm = Block({"", kTitle}) + ScasmHeader();
  for (int i = 0; i < 3; ++i) {
    // The textured stroke has the colour 0E, and the job's colour A appears only before the second
    // stroke.
    scasm += Block({"  SurfaceColor( 0E  F0 )",
                    i == 0 ? "  BitMap( ASPHALT.BMP 0 0 0 0 )" : "  RepeatBitMap( 0 0 0 )",
                    kScasmStrokes[i][0], kScasmStrokes[i][1], "", "  SurfaceColor( A F0  )",
                    kScasmStrokes[i][2], kScasmStrokes[i][3], ""});
  }
  scasm += kScasmClosing;
  // Scenery Maker has one stroke per road, not two. The LineTo column stays where it is in the
  // untextured case, although the longer width pushes the MoveTo values to the right.
  const char* kSmStrokes[3][2] = {{"    RoadMoveTo( 12.3456,          0,  0,         0 )",
                                   "    RoadLineTo(                 10,  0,         0 ) ;1"},
                                  {"    RoadMoveTo( 12.3456,         10,  0,         0 )",
                                   "    RoadLineTo(                 10,  0,        20 ) ;2"},
                                  {"    RoadMoveTo( 12.3456,         10,  0,        20 )",
                                   "    RoadLineTo(                  0,  0,        20 ) ;3"}};
  std::string sceneryMaker = Block({"", kTitle}) + SmHeader();
  for (int i = 0; i < 3; ++i) {
    // The bitmap name is split at its point into two quoted arguments. Smoothing is switched on
    // and off again around each road, also around those that repeat the bitmap.
    sceneryMaker += Block({i == 0 ? "  Texture( \"ASPHALT\", \"BMP\" )" : "  RepeatBitMap",
                           "  TextureSmoothOn", "  SurfaceColour (SandDark)", kSmStrokes[i][0],
                           kSmStrokes[i][1], "  TextureSmoothOff", ""});
  }
  sceneryMaker += kSmClosing;
  // The width comes last here and fills its six columns, so it touches the number before it:
  // 2012.345 is y = 20 followed by the width 12.345.
  const char* kBglStrokes[3][4] = {{"  TaxiMoveTo         0         0         012.345",
                                    "  TaxiLineTo        10         0         0       ; 1",
                                    "  RoadMoveTo         0         0         012.345",
                                    "  RoadLineTo        10         0         0        ; 1"},
                                   {"  TaxiMoveTo        10         0         012.345",
                                    "  TaxiLineTo        10         0        20       ; 2",
                                    "  RoadMoveTo        10         0         012.345",
                                    "  RoadLineTo        10         0        20        ; 2"},
                                   {"  TaxiMoveTo        10         0        2012.345",
                                    "  TaxiLineTo         0         0        20       ; 3",
                                    "  RoadMoveTo        10         0        2012.345",
                                    "  RoadLineTo         0         0        20        ; 3"}};
  std::string bglComp = Block({"", kTitle}) + BglHeader();
  for (int i = 0; i < 3; ++i) {
    // The spaces at the end of the first SurfaceColor line and of the Bitmap line are expected
    // output; an editor that trims them breaks the test.
    bglComp += Block({"  SurfaceColor 0E  F0 ", "  Bitmap ASPHALT.BMP 0 0 0 ", kBglStrokes[i][0],
                      kBglStrokes[i][1], "", "  SurfaceColor A F0", kBglStrokes[i][2],
                      kBglStrokes[i][3], ""});
  }
  bglComp += kBglClosing;
  cases.push_back({"ThreeTexturedRoads", textured, threeRoads, scasm, sceneryMaker, bglComp,
                   "Processed:      3 road(s)\n"});
  return cases;
}

TEST(RoadsTest, WritesEachSyntaxAsListed) {
  ExpectEverySyntax(Cases(), runvane::EmitRoads, [](const RoadCase& c, OutputSyntax syntax) {
    // A fresh job for each case and syntax keeps the options of one case out of the next.
    LayerJob job = RoadJob(syntax);
    c.options(job);
    return job;
  });
}

}  // namespace
