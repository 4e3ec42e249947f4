// Golden blocks of the taxiways in all three syntaxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "emitter_run.h"

namespace {

using namespace emitter_test;

// Checks the exact text that the taxiway emitter writes in the three syntaxes. Each case in
// Cases() holds a drawing, a change to the job, the expected outputs and the console report; the
// test at the end runs them all through ExpectEverySyntax with EmitTaxiways. Where there are
// taxiways, an output is title, header, colour lines, pieces and closing. Unlike the roads, the
// colour is written once before the first piece, not again for each.
const std::string kTitle =
    ";-----------[ TAXIWAYS ]----------------------------------------------------";

LayerJob TaxiwayJob(OutputSyntax syntax) {
  // The table gives the key, the block title and the report words.
  LayerJob job = TableJob(runvane::Layer::Taxiways, syntax);
  job.layerNumber = "99";  // never written: the SCASM layer is fixed
  job.colour = "2";
  job.width = "20";
  return job;
}

// Layer 6 is the fixed one, in place of the job's 99. The uneven spaces in LayerCall and RefPoint
// are expected output.
std::string ScasmHeader() {
  return Block({"Area( b N46:12:30 E7:19:45 255 )", "  LayerCall(  :Taglayer   6  )", "  Jump( : )",
                "", ":Taglayer", "  RefPoint( 7  :TagPoly 2  N46:12:30 E7:19:45 V1= 10000 )",
                "  RotatedCall( :d2 0 0 15 )", "", ":TagPoly", "  Return", "", ":d2"});
}
// twobjlab_D and twlab_D are used here but defined in kSmClosing, so the names must agree.
std::string SmHeader() {
  return Block({"Area (N46:12:30 E7:19:45, 65000,twobjlab_D)", "  Priority(twprio_D, 0x10)",
                "  Goto(twobjlab_D)",
                "twprio_D:", "ReferencePoint (N46:12:30 E7:19:45,twlab_D, 0.5, 482 mt)",
                "  Rotate( taxiways, 0, 0, 15d )", "  Return", "", "taxiways:", ""});
}
// Ends at :d2 without the empty line that the roads' header has; here that line comes after the
// colour lines instead.
std::string BglHeader() {
  return Block({"FarJump05 N46:12:30 E7:19:45 12 :TagEnd",
                "RefPoint N46:12:30 E7:19:45 482 2 :TagPoly", "RotatedCall 0 0 15 :d2", "",
                ":TagPoly", "  Return", "", ":d2"});
}
const std::string kScasmClosing = Block({"  Return", "", ":TagEnd", "  Return", "  EndA", ""});
const std::string kSmClosing = Block({"", "twlab_D:", "  Return", "twobjlab_D:", ""});
const std::string kBglClosing = Block({"  Return", "", ":TagEnd", ""});

struct TaxiwayCase {
  const char* name;
  // Applied after TaxiwayJob has set its values, so a case can replace them.
  std::function<void(LayerJob&)> options;
  std::string drawing;
  std::string scasm, sceneryMaker, bglComp;
  std::string console;
};

std::vector<TaxiwayCase> Cases() {
  std::vector<TaxiwayCase> cases;
  // Leaves brightness as TableJob set it; TwoPieces expects no brightness line.
  auto none = [](LayerJob&) {};
  // A POLYLINE of key 1 belongs to the second aprons.
  const std::string unselected =
      DxfDrawing(DxfPolyline("1", {{"1", "2"}, {"3", "4"}}) + DxfLine("4", "1", "2", "3", "4"));
  // A LINE of key 4 is no taxiway either, so just the title is written and the count is 0.
  cases.push_back({"Empty", none, unselected, Block({"", kTitle}), Block({"", kTitle}),
                   Block({"", kTitle}), "Processed:      0 taxyway(s)\n"});

  // Two pieces meeting at a point stay two pieces; -999999999 fills its ten columns.
  const std::string twoPieces = DxfDrawing(DxfLine("1", "100.4", "-20.6", "250.5", "-20.6") +
                                           DxfLine("1", "-999999999.4", "3", "7", "8.5"));
  // Halves round to the even neighbour: 250.5 gives 250 and 8.5 gives 8. The width has six columns
  // in all three syntaxes, Scenery Maker included, where roads write it unpadded. LineColour stays
  // NightBlue for colour 2 here and colour 6 below; only SurfaceColour follows the job.
  cases.push_back(
      {"TwoPieces", none, twoPieces,
       Block({"", kTitle}) + ScasmHeader() +
           Block({"  LineColor( 2 F0 )", "  TaxiMoveTo(    20       100         0       -21 )",
                  "  TaxiLineTo(             250         0       -21 ) ;1", "",
                  "  TaxiMoveTo(    20-999999999         0         3 )",
                  "  TaxiLineTo(               7         0         8 ) ;2", ""}) +
           kScasmClosing,
       Block({"", kTitle}) + SmHeader() +
           Block({"  SurfaceColour (Grey)", "  LineColour ( NightBlue )",
                  "    TaxiWayMoveTo(     20,        100,       0,       -21 )",
                  "    TaxiWayLineTo(                250,       0,       -21 ) ;1", "",
                  "    TaxiWayMoveTo(     20, -999999999,       0,         3 )",
                  "    TaxiWayLineTo(                  7,       0,         8 ) ;2", ""}) +
           kSmClosing,
       Block({"", kTitle}) + BglHeader() +
           Block({"  LineColor 2  F0", "", "  TaxiMoveTo       100         0       -21    20",
                  "  TaxiLineTo       250         0       -21       ; 1", "",
                  "  TaxiMoveTo-999999999         0         3    20",
                  "  TaxiLineTo         7         0         8       ; 2", ""}) +
           kBglClosing,
       "Processed:      2 taxyway(s)\n"});

  // A width of more than six characters is cut in every syntax.
  auto wideAndBright = [](LayerJob& job) {
    job.width = "12.3456";
    job.colour = "6";
    // SCASM and BglComp write the 90 as it is. Scenery Maker writes it scaled to 16 bits: 90 *
    // 65536 / 100 = 58982.4, cut to 58982.
    job.brightness = "90";
    job.brightnessGiven = true;
  };
  const std::string onePiece = DxfDrawing(DxfLine("1", "100.4", "-20.6", "250.5", "-20.6"));
  // The brightness line stands after the colour lines and before the first piece. In BglComp the
  // cut width touches y, so -2112.345 is -21 followed by 12.345.
  cases.push_back(
      {"WideWithBrightness", wideAndBright, onePiece,
       Block({"", kTitle}) + ScasmHeader() +
           Block({"  LineColor( 6 F0 )", "  BrightNess( 90 )",
                  "  TaxiMoveTo(12.345       100         0       -21 )",
                  "  TaxiLineTo(             250         0       -21 ) ;1", ""}) +
           kScasmClosing,
       Block({"", kTitle}) + SmHeader() +
           Block({"  SurfaceColour (Green)", "  LineColour ( NightBlue )", "  Intensity( 58982 )",
                  "    TaxiWayMoveTo( 12.345,        100,       0,       -21 )",
                  "    TaxiWayLineTo(                250,       0,       -21 ) ;1", ""}) +
           kSmClosing,
       Block({"", kTitle}) + BglHeader() +
           Block({"  LineColor 6  F0", "  Brightness 90", "",
                  "  TaxiMoveTo       100         0       -2112.345",
                  "  TaxiLineTo       250         0       -21       ; 1", ""}) +
           kBglClosing,
       "Processed:      1 taxyway(s)\n"});
  return cases;
}

TEST(TaxiwaysTest, WritesEachSyntaxAsListed) {
  // The callback builds a new job each time, so the wide width and the brightness of the last case
  // cannot reach another run.
  ExpectEverySyntax(Cases(), runvane::EmitTaxiways, [](const TaxiwayCase& c, OutputSyntax syntax) {
    LayerJob job = TaxiwayJob(syntax);
    c.options(job);
    return job;
  });
}

}  // namespace
