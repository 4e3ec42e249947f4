// Golden blocks of the aprons, second aprons and surfaces in all three syntaxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "emitter_run.h"

namespace {

using namespace emitter_test;

// Feeds small drawings to EmitAreaPolygons and compares the text it writes, and the count line on
// the console, with listings built here. Cases() pairs a drawing with one expected listing for
// each syntax, and the first test hands that table to ExpectEverySyntax with a function that makes
// the job. An expected polygon is put together from a header builder, its point lines and a
// closing block, so the pieces must join without a gap or an overlap. The second test calls
// RunEmitter itself for drawings that stop early or hold no vertex. A title comes once per
// listing, ahead of the polygons and even when there are none.
const std::string kApronTitle =
    ";-----------[ APRONS ]------------------------------------------------------";
// The dashes count in the comparison. This title's run of dashes is not shortened for the longer
// name, so the line is wider than the other two and cannot be had by padding to one width.
const std::string kApron2Title =
    ";-----------[ APRONS 2 ]-------------------------------------------------------";
const std::string kSurfacesTitle =
    ";-----------[ SURFACES ]----------------------------------------------------";

using runvane::Layer;

// Starts from the common TableJob and sets only the colour; texture and brightness stay as
// TableJob leaves them until a case's options change them. The colour is the code as typed, such
// as "3", which SceneryMaker output turns into a name (LightGrey) and the other two syntaxes write
// as it is.
LayerJob AreaJob(OutputSyntax syntax, Layer layer, std::string_view colour) {
  LayerJob job = TableJob(layer, syntax);
  job.colour = colour;
  return job;
}

// The header lines of polygon n up to the first vertex; only the polygon
// number, the layer number and the colour lines differ between polygons.
std::string ScasmHeader(std::string_view n6, std::string_view layerNumber) {
  // n6 is the polygon number already padded to six columns, as in "     1". The labels carry no
  // number, so they repeat unchanged for a second polygon. The block stops inside the open
  // "Points( 1" list: the vertex lines must follow directly, and the ")" that closes the list is
  // the first line of the case's closing block.
  return Block({"; >>>>>>>>>>>>>>>>>>>>>>>> " + std::string(n6), "Area( b N46:12:30 E7:19:45 255 )",
                "  LayerCall(  :Taglayer   " + std::string(layerNumber) + "  )", "  Jump( : )", "",
                ":Taglayer", "  RefPoint( 7  :TagPoly 2  N46:12:30 E7:19:45 E= 482 V1= 0 )",
                "  RotatedCall( :d2 0 0 15 )", "", ":TagPoly", "  Return", "", ":d2",
                "  Points( 1"});
}

// Takes the number twice: n6 padded for the comment line, n bare for the labels, so polygon 2 has
// Aobjlab_2, APprio_2 and aprpoly_2. Two of the labels used here, Aobjlab_ and APolylab_, are
// defined only in SmTail, which must therefore be given the same n. The layer number is put after
// "0x0", so "6" gives 0x06 and only a single digit fits.
std::string SmHeader(std::string_view n6, std::string_view n, std::string_view layerNumber) {
  // A string_view cannot be joined to a string with +, so the number is copied once for all the
  // labels.
  std::string k(n);
  return Block({"; >>>>>>>>>>>>>>>>>>>>>>>> " + std::string(n6),
                "Area (N46:12:30 E7:19:45, 20000,Aobjlab_" + k + ")",
                "  Priority(APprio_" + k + ", 0x0" + std::string(layerNumber) + ")",
                "  Goto (Aobjlab_" + k + ")", "", "APprio_" + k + ":",
                "  ReferencePoint ( N46:12:30 E7:19:45, APolylab_" + k + ", 2, 482 mt )",
                "  Rotate(aprpoly_" + k + ", 0, 0, 15d )", "  Return", "", "aprpoly_" + k + ":",
                ""});
}

// There is no layer number to pass, since this syntax writes none. As in the SCASM header the
// point list is left open, here to be closed by a "/" line, and the jump target :TagEnd is defined
// only at the end of the case's closing block.
std::string BglHeader(std::string_view n6) {
  return Block({"; >>>>>>>>>>>>>>>>>>>>>>>> " + std::string(n6),
                "FarJump0B N46:12:30 E7:19:45 FF :TagEnd",
                "RefPoint77 N46:12:30 E7:19:45 482 2 :TagPoly", "RotatedCall 0 0 15 :d2", "",
                ":TagPoly", "  Return", "", ":d2", "  Points 1"});
}

// Supplies the two label definitions that SmHeader refers to. EndSurface is its first line, so
// whatever belongs inside the surface, such as TextureSmoothOff for a textured polygon, has to be
// added before this block.
std::string SmTail(std::string_view n) {
  std::string k(n);
  return Block({"  EndSurface", "", "APolylab_" + k + ":", "  Return", "Aobjlab_" + k + ":", ""});
}

// One drawing with its job settings and the results expected from it. The cases are filled by
// position, and the three listings stand side by side with the same type, so two swapped listings
// would compile and show up only as failed comparisons.
struct AreaCase {
  const char* name;
  Layer layer;
  std::string colour;
  // Called for each job without a test for emptiness, so a case with nothing to set passes
  // NoOptions; an empty std::function would throw when called.
  std::function<void(LayerJob&)> options;
  std::string drawing;
  std::string scasm, sceneryMaker, bglComp;
  // A single text for the three syntaxes: the console line gives the layer and the count, which do
  // not depend on the output format.
  std::string console;
};

// Leaves the job as AreaJob made it.
void NoOptions(LayerJob&) {}

std::vector<AreaCase> Cases() {
  std::vector<AreaCase> cases;

  // Entities of other keys, and a LINE of the apron key (a marking line), select nothing.
  const std::string unselected =
      DxfDrawing(DxfPolyline("9", {{"1", "2"}, {"3", "4"}}) + DxfLine("4", "1", "2", "3", "4") +
                 DxfLine("1", "1", "2", "3", "4") + DxfLine("2", "1", "2", "3", "4"));
  // The title is still written and the count line still appears, with 0. The key that selects a
  // polygon is not the colour: aprons are the POLYLINEs of key 4 although this job's colour is
  // "3", and the drawing has key 4 only on a LINE.
  cases.push_back({"EmptyApron", Layer::Apron, "3", NoOptions, unselected,
                   Block({"", kApronTitle, ""}), Block({"", kApronTitle, ""}),
                   Block({"", kApronTitle, ""}), "Processed:      0 apron type polygon(s)\n"});
  // Second aprons are selected by key 1, which this drawing also has only on a LINE. The count
  // line names the layer "aprons 2", in the plural, where the first layer is "apron".
  cases.push_back({"EmptySecondApron", Layer::SecondApron, "1", NoOptions, unselected,
                   Block({"", kApron2Title, ""}), Block({"", kApron2Title, ""}),
                   Block({"", kApron2Title, ""}), "Processed:      0 aprons 2 type polygon(s)\n"});
  cases.push_back({"EmptySurfaces", Layer::Surfaces, "2", NoOptions, unselected,
                   Block({"", kSurfacesTitle, ""}), Block({"", kSurfacesTitle, ""}),
                   Block({"", kSurfacesTitle, ""}),
                   "Processed:      0 surfaces type polygon(s)\n"});

  // Four vertices, halves to the even neighbour: 412.5 gives 412, 455.5 456, -35.5 -36.
  const std::string fourVertices = DxfDrawing(
      DxfLine("4", "1", "2", "3", "4") +
      DxfPolyline("4", {{"120.4", "-35.5"}, {"411", "340"}, {"412.5", "455.5"}, {"-7.49", "0.5"}}));
  // SCASM and BGLComp list points alike, so both expectations share this text. The drawing's x
  // comes first, a constant 0 second and its y third, followed by the vertex number from 1. Away
  // from a half the nearest whole number is taken, so 120.4 gives 120 and -7.49 gives -7, while
  // the half 0.5 goes to the even 0.
  const std::string fourScasmPoints =
      Block({"       120          0       -36  ; 1", "       411          0       340  ; 2",
             "       412          0       456  ; 3", "        -7          0         0  ; 4"});
  // Shows how the three syntaxes draw the same outline. SCASM puts the remaining point numbers on
  // one line, "DrawToPt( 2 3 4  )"; BGLComp writes a DrawToPt line for each of them; SceneryMaker
  // has no point list and repeats the coordinates in MoveTo and LineTo, with the vertex number
  // behind each LineTo from 2 on.
  cases.push_back({"OneApronWithFourVertices", Layer::Apron, "3", NoOptions, fourVertices,
                   Block({"", kApronTitle, ""}) + ScasmHeader("     1", "6") + fourScasmPoints +
                       Block({"        )", "", "  SurfaceColor( 3 F0  )", "  ConcavePoly",
                              "  StartSurface", "    MoveToPt( 1 )", "    DrawToPt( 2 3 4  )",
                              "  EndSurface", "", "Return", "EndA", ""}),
                   Block({"", kApronTitle, ""}) + SmHeader("     1", "1", "6") +
                       Block({"SurfaceColour (LightGrey)", "  Concave", "  StartSurface",
                              "    MoveTo (       120,  0,        -36 )",
                              "    LineTo (       411,  0,        340 ); 2",
                              "    LineTo (       412,  0,        456 ); 3",
                              "    LineTo (        -7,  0,          0 ); 4"}) +
                       SmTail("1"),
                   Block({"", kApronTitle, ""}) + BglHeader("     1") + fourScasmPoints +
                       Block({"        /", "", "  SurfaceColor 3 F0  ", "  ConcavePoly",
                              "  Surface", "    MoveToPt 1 ", "    DrawToPt 2", "    DrawToPt 3",
                              "    DrawToPt 4", "  EndSurface", "", ":TagEnd", ""}),
                   "Processed:      1 apron type polygon(s)\n"});

  // Two polygons with texture and brightness; the second has a single vertex.
  // -999999999.4 rounds to -999999999, the lowest value its ten columns hold.
  auto textured = [](LayerJob& job) {
    // SCASM and BGLComp write the file name whole; SceneryMaker splits it at the dot into
    // "CONCRETE" and "BMP". The value and its given flag are separate fields, and this case sets
    // both.
    job.texture = "CONCRETE.BMP";
    job.textureGiven = true;
    // A percentage, written as it is by SCASM and BGLComp. SceneryMaker scales it to 65535: 80 *
    // 65535 / 100 = 52428, the Intensity expected below.
    job.brightness = "80";
    job.brightnessGiven = true;
  };
  // The LINE between the two polylines has the same key, yet it must neither end up in the output
  // nor use up a number: the polygon after it is still number 2.
  const std::string twoPolygons =
      DxfDrawing(DxfPolyline("1", {{"-999999999.4", "10"}, {"5", "-20"}}) +
                 DxfLine("1", "1", "2", "3", "4") + DxfPolyline("1", {{"7.5", "8.5"}}));
  // The minus sign and nine digits fill the first column completely, so this line starts without a
  // blank.
  const std::string firstPoints =
      Block({"-999999999          0        10  ; 1", "         5          0       -20  ; 2"});
  // Both halves land on 8, as 7.5 goes up and 8.5 goes down to the even neighbour. The vertex
  // number starts again at 1 for the second polygon.
  const std::string secondPoints = Block({"         8          0         8  ; 1"});
  // With a single vertex there is nothing to draw to: SCASM keeps an empty "DrawToPt(  )", while
  // BGLComp and SceneryMaker leave their lines out. The texture also brings a pair of lines around
  // the surface, such as Smoothing( 1 ) and Smoothing( 0 ), and the closing one must come back for
  // each polygon.
  cases.push_back(
      {"TwoTexturedSecondAprons", Layer::SecondApron, "1", textured, twoPolygons,
       Block({"", kApron2Title, ""}) + ScasmHeader("     1", "5") + firstPoints +
           Block({"        )", "", "  SurfaceColor( 1 F0  )", "  BitMap( CONCRETE.BMP 0 0 0 0 )",
                  "  Smoothing( 1 )", "  BrightNess( 80 )", "  ConcavePoly", "  StartSurface",
                  "    MoveToPt( 1 )", "    DrawToPt( 2  )", "  EndSurface", "  Smoothing( 0 )", "",
                  "Return", "EndA", ""}) +
           ScasmHeader("     2", "5") + secondPoints +
           Block({"        )", "", "  SurfaceColor( 1 F0  )", "  BitMap( CONCRETE.BMP 0 0 0 0 )",
                  "  Smoothing( 1 )", "  BrightNess( 80 )", "  ConcavePoly", "  StartSurface",
                  "    MoveToPt( 1 )", "    DrawToPt(  )", "  EndSurface", "  Smoothing( 0 )", "",
                  "Return", "EndA", ""}),
       Block({"", kApron2Title, ""}) + SmHeader("     1", "1", "5") +
           Block({"SurfaceColour (DarkGrey)", "Texture ( \"CONCRETE\", \"BMP\" )",
                  "TextureSmoothOn", "  Intensity( 52428 )", "  Concave", "  StartSurface",
                  "    MoveTo (-999999999,  0,         10 )",
                  "    LineTo (         5,  0,        -20 ); 2", "  TextureSmoothOff"}) +
           SmTail("1") + SmHeader("     2", "2", "5") +
           Block({"SurfaceColour (DarkGrey)", "Texture ( \"CONCRETE\", \"BMP\" )",
                  "TextureSmoothOn", "  Intensity( 52428 )", "  Concave", "  StartSurface",
                  "    MoveTo (         8,  0,          8 )", "  TextureSmoothOff"}) +
           SmTail("2"),
       Block({"", kApron2Title, ""}) + BglHeader("     1") + firstPoints +
           Block({"        /", "", "  SurfaceColor 1 F0  ", "  Bitmap CONCRETE.BMP 0 0 0 ",
                  "  Binary 81 00 01 00", "  Brightness 80", "  ConcavePoly", "  Surface",
                  "    MoveToPt 1 ", "    DrawToPt 2", "  EndSurface", "  Binary 81 00 00 00", "",
                  ":TagEnd", ""}) +
           BglHeader("     2") + secondPoints +
           Block({"        /", "", "  SurfaceColor 1 F0  ", "  Bitmap CONCRETE.BMP 0 0 0 ",
                  "  Binary 81 00 01 00", "  Brightness 80", "  ConcavePoly", "  Surface",
                  "    MoveToPt 1 ", "  EndSurface", "  Binary 81 00 00 00", "", ":TagEnd", ""}),
       "Processed:      2 aprons 2 type polygon(s)\n"});

  // A surface with only a brightness: no texture line in any syntax.
  auto brightOnly = [](LayerJob& job) {
    // Scaled as before for SceneryMaker: 60 * 65535 / 100 = 39321.
    job.brightness = "60";
    job.brightnessGiven = true;
  };
  const std::string surface = DxfDrawing(DxfPolyline("2", {{"1", "2"}, {"3", "4"}, {"5", "6"}}));
  const std::string surfacePoints =
      Block({"         1          0         2  ; 1", "         3          0         4  ; 2",
             "         5          0         6  ; 3"});
  // A colour code may be a letter: E stays E in SCASM and BGLComp and becomes WaterBlue in
  // SceneryMaker. Without a texture the smoothing lines are gone as well, so they hang on the
  // texture and not on the brightness.
  cases.push_back({"SurfaceWithBrightnessOnly", Layer::Surfaces, "E", brightOnly, surface,
                   Block({"", kSurfacesTitle, ""}) + ScasmHeader("     1", "8") + surfacePoints +
                       Block({"        )", "", "  SurfaceColor( E F0  )", "  BrightNess( 60 )",
                              "  ConcavePoly", "  StartSurface", "    MoveToPt( 1 )",
                              "    DrawToPt( 2 3  )", "  EndSurface", "", "Return", "EndA", ""}),
                   Block({"", kSurfacesTitle, ""}) + SmHeader("     1", "1", "8") +
                       Block({"SurfaceColour (WaterBlue)", "  Intensity( 39321 )", "  Concave",
                              "  StartSurface", "    MoveTo (         1,  0,          2 )",
                              "    LineTo (         3,  0,          4 ); 2",
                              "    LineTo (         5,  0,          6 ); 3"}) +
                       SmTail("1"),
                   Block({"", kSurfacesTitle, ""}) + BglHeader("     1") + surfacePoints +
                       Block({"        /", "", "  SurfaceColor E F0  ", "  Brightness 60",
                              "  ConcavePoly", "  Surface", "    MoveToPt 1 ", "    DrawToPt 2",
                              "    DrawToPt 3", "  EndSurface", "", ":TagEnd", ""}),
                   "Processed:      1 surfaces type polygon(s)\n"});
  return cases;
}

TEST(AreaPolygonsTest, WritesEachSyntaxAsListed) {
  // The function builds a new job for each call, so the options of one case cannot leak into the
  // next or into another syntax. The options run after AreaJob, so a case can override what the
  // common job holds.
  ExpectEverySyntax(Cases(), runvane::EmitAreaPolygons, [](const AreaCase& c, OutputSyntax syntax) {
    LayerJob job = AreaJob(syntax, c.layer, c.colour);
    c.options(job);
    return job;
  });
}

// The drawing ends after the second vertex, before SEQEND: the polygon is
// closed off with the two vertices read; one cut off before its first vertex
// leaves nothing.
TEST(AreaPolygonsTest, ClosesAPolygonCutOffByTheEndOfTheDrawing) {
  // The second polyline is spelled out as pairs of group code and value so that it can stop in
  // mid-entity: 8 is the layer, 10, 20 and 30 are the coordinates of a VERTEX. The complete
  // polygon ahead of it shows that numbering goes on as usual into the cut one.
  const std::string cut =
      DxfDrawing(DxfPolyline("4", {{"1", "2"}})) +
      Lines({"POLYLINE", "  5", "1F", "  8", "4",    " 66", "1",    "  0", "VERTEX", "  5",
             "20",       "  8", "4",  " 10", "10.0", " 20", "20.0", " 30", "0.0",    "  0",
             "VERTEX",   "  5", "20", "  8", "4",    " 10", "30.0", " 20", "40.0"});
  EmitResult result =
      RunEmitter(runvane::EmitAreaPolygons, AreaJob(OutputSyntax::Scasm, Layer::Apron, "3"), cut);
  // Common to both polygons, and therefore ended before DrawToPt, the one line in which they
  // differ: the first has no further vertex, the second has vertex 2.
  const std::string closing = Block({"        )", "", "  SurfaceColor( 3 F0  )", "  ConcavePoly",
                                     "  StartSurface", "    MoveToPt( 1 )"});
  EXPECT_EQ(
      result.output,
      Block({"", kApronTitle, ""}) + ScasmHeader("     1", "6") +
          Block({"         1          0         2  ; 1"}) + closing +
          Block({"    DrawToPt(  )", "  EndSurface", "", "Return", "EndA", ""}) +
          ScasmHeader("     2", "6") +
          Block({"        10          0        20  ; 1", "        30          0        40  ; 2"}) +
          closing + Block({"    DrawToPt( 2  )", "  EndSurface", "", "Return", "EndA", ""}));
  // The cut polygon counts like a complete one.
  EXPECT_EQ(result.console, "Processed:      2 apron type polygon(s)\n");

  // A POLYLINE followed at once by SEQEND, with no VERTEX in between.
  const std::string beforeVertex =
      Lines({"POLYLINE", "  5", "1F", "  8", "4", " 66", "1", "  0", "SEQEND"});
  result = RunEmitter(runvane::EmitAreaPolygons, AreaJob(OutputSyntax::BglComp, Layer::Apron, "3"),
                      beforeVertex);
  // Not even the header of a polygon may appear, so nothing can be written for a POLYLINE until
  // its first vertex is read. The count below stays at 0 for the same reason.
  EXPECT_EQ(result.output, Block({"", kApronTitle, ""}));
  EXPECT_EQ(result.console, "Processed:      0 apron type polygon(s)\n");
}

}  // namespace
