// Golden blocks of the painted marking lines in all three syntaxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "emitter_run.h"

namespace {

using namespace emitter_test;

// Every expected block opens with an empty line and this title, even when no line of the drawing
// is selected.
const std::string kTitle =
    ";-----------[ LINES ]-------------------------------------------------------";

// The selection key and the line colour are separate settings. The cases draw their selected lines
// with key 4, and the brightness case still selects them after it changes the colour to C.
LayerJob MarkingJob(OutputSyntax syntax) {
  // The table gives the key, the block title and the report words.
  LayerJob job = TableJob(runvane::Layer::MarkingLines, syntax);
  job.colour = "4";
  return job;
}

// Holds the part of the SCASM block that stays the same from case to case. It ends on the :DayTime
// label, so the colour and the segments that follow belong to that label. The jumps to :TagPoly
// land on a bare Return and so skip the drawing.
std::string ScasmHeader() {
  return Block({"Area( b N46:12:30 E7:19:45 255 )", "  LayerCall(  :Taglayer   6  )", "  Jump( : )",
                "", ":Taglayer", "  RefPoint( 7  :TagPoly 2  N46:12:30 E7:19:45 V1= 10000 )",
                "  RotatedCall( :d2 0 0 15 )", "", ":TagPoly", "  Return", "", ":d2",
                "  IfVarAnd( :DuskTime  028C  0002  )", "  Jump( :TagPoly )", "", ":DuskTime",
                "  IfVarAnd( :DayTime  028C  0004  )", "  Jump( :TagPoly )", ":DayTime"});
}
// This text needs kSmClosing after the segments: lobjlab_D and linelab_D are used here but only
// defined there.
std::string SmHeader() {
  return Block({"Area (N46:12:30 E7:19:45, 65000,lobjlab_D)", "  Priority(lprio_D, 0x06)",
                "  Goto(lobjlab_D)",
                "lprio_D:", "ReferencePoint (N46:12:30 E7:19:45, linelab_D, 0.5, 482 mt)",
                "  Rotate( normlines, 0, 0, 15d )", "  Return", "",
                "normlines:", "GoIfOut (linelab_D, Day_Time, 0, 1)", ""});
}
// Both the FarJump05 and the JumpOnVarNot go to :TagEnd, which kBglClosing defines, so header and
// closing have to change together.
std::string BglHeader() {
  return Block({"FarJump05 N46:12:30 E7:19:45 12 :TagEnd",
                "RefPoint N46:12:30 E7:19:45 482 2 :TagPoly", "RotatedCall 0 0 15 :d2", "",
                ":TagPoly", "  Return", "", ":d2", "  JumpOnVarNot 028C 0001 :TagEnd"});
}
// The closings are kept apart from the headers because the colour and the numbered segments, which
// differ from case to case, stand between them.
const std::string kScasmClosing = Block({"  Return", "", ":TagEnd", "  Return", "  EndA", ""});
const std::string kSmClosing = Block({"", "linelab_D:", "  Return", "lobjlab_D:", ""});
const std::string kBglClosing = Block({"  Return", "", ":TagEnd", ""});

// One drawing with its options is run once for each syntax. The three blocks differ, but one
// console text serves them all, since the report does not depend on the syntax.
struct MarkingCase {
  const char* name;
  // Applied to the finished default job, so a case states only what it changes.
  std::function<void(LayerJob&)> options;
  std::string drawing;
  std::string scasm, sceneryMaker, bglComp;
  std::string console;
};

std::vector<MarkingCase> Cases() {
  std::vector<MarkingCase> cases;
  auto none = [](LayerJob&) {};
  // A POLYLINE of key 4 is an apron, a LINE of key 1 a taxiway.
  const std::string unselected =
      DxfDrawing(DxfPolyline("4", {{"1", "2"}, {"3", "4"}}) + DxfLine("1", "1", "2", "3", "4"));
  // With nothing selected the output stops after the title: no header, colour or closing is
  // written, and the report still gives a count of 0.
  cases.push_back({"Empty", none, unselected, Block({"", kTitle}), Block({"", kTitle}),
                   Block({"", kTitle}), "Processed:      0 line(s)\n"});

  // Halves to the even neighbour; -999999999.4 gives the lowest value ten columns hold.
  const std::string twoLines =
      DxfDrawing(DxfLine("4", "100.4", "-20.6", "250.5", "-20.6") + DxfPolyline("4", {{"1", "2"}}) +
                 DxfLine("4", "-999999999.4", "3", "7", "8.5"));
  cases.push_back(
      {"TwoLines", none, twoLines,
       Block({"", kTitle}) + ScasmHeader() +
           Block({"  LineColor( 4 F0 )", "  MoveTo(       100         0       -21 )",
                  "  DrawTo(       250         0       -21 ) ; 1", "",
                  "  MoveTo(-999999999         0         3 )",
                  "  DrawTo(         7         0         8 ) ; 2", ""}) +
           kScasmClosing,
       Block({"", kTitle}) + SmHeader() +
           Block({"  LineColour (White)", "    RoadMoveTo( 1,        100,  0,       -21 )",
                  "    RoadLineTo(           250,  0,       -21 ) ;1", "",
                  "    RoadMoveTo( 1, -999999999,  0,         3 )",
                  "    RoadLineTo(             7,  0,         8 ) ;2", ""}) +
           kSmClosing,
       Block({"", kTitle}) + BglHeader() +
           Block({"  LineColor 4  F0", "", "  MoveTo       100         0       -21",
                  "  LineTo       250         0       -21  ; 1", "  EndLine", "",
                  "  MoveTo-999999999         0         3",
                  "  LineTo         7         0         8  ; 2", "  EndLine", ""}) +
           kBglClosing,
       "Processed:      2 line(s)\n"});

  // Brightness needs both the value and the flag. The case above sets neither, and its blocks have
  // no brightness line.
  auto bright = [](LayerJob& job) {
    job.colour = "C";
    job.brightness = "80";
    job.brightnessGiven = true;
  };
  const std::string oneLine = DxfDrawing(DxfLine("4", "0", "0", "10", "0"));
  // SCASM and BglComp repeat the 80 as given, while Scenery Maker gets 52428, which is 80 percent
  // of 65535. The colour C stays a letter in two syntaxes and becomes the word Brick in Scenery
  // Maker, as 4 became White.
  cases.push_back({"OneLineWithBrightness", bright, oneLine,
                   Block({"", kTitle}) + ScasmHeader() +
                       Block({"  LineColor( C F0 )", "  BrightNess( 80 )",
                              "  MoveTo(         0         0         0 )",
                              "  DrawTo(        10         0         0 ) ; 1", ""}) +
                       kScasmClosing,
                   Block({"", kTitle}) + SmHeader() +
                       Block({"  LineColour (Brick)", "  Intensity( 52428 )",
                              "    RoadMoveTo( 1,          0,  0,         0 )",
                              "    RoadLineTo(            10,  0,         0 ) ;1", ""}) +
                       kSmClosing,
                   Block({"", kTitle}) + BglHeader() +
                       Block({"  LineColor C  F0", "  Brightness 80", "",
                              "  MoveTo         0         0         0",
                              "  LineTo        10         0         0  ; 1", "  EndLine", ""}) +
                       kBglClosing,
                   "Processed:      1 line(s)\n"});
  return cases;
}

TEST(MarkingLinesTest, WritesEachSyntaxAsListed) {
  ExpectEverySyntax(Cases(), runvane::EmitMarkingLines,
                    [](const MarkingCase& c, OutputSyntax syntax) {
                      // A fresh job is built for each case and syntax, and the case's options come
                      // last so that they override the defaults.
                      LayerJob job = MarkingJob(syntax);
                      c.options(job);
                      return job;
                    });
}

// Segment numbers keep counting past 65535, so no two comments repeat.
TEST(MarkingLinesTest, NumbersSegmentsPastSixteenBits) {
  std::string entities;
  // A count kept in sixteen bits would go from 65535 to 0 and then 1, so 65537 lines reach two
  // numbers past that point.
  for (int i = 0; i < 65537; ++i) entities += DxfLine("4", "1", "2", "3", "4");
  EmitResult result =
      RunEmitter(runvane::EmitMarkingLines, MarkingJob(OutputSyntax::Scasm), DxfDrawing(entities));
  // The searched text runs on into the closing, which ties these three segments to the end of the
  // block.
  EXPECT_NE(result.output.find(Block({"  DrawTo(         3         0         4 ) ; 65535", "",
                                      "  MoveTo(         1         0         2 )",
                                      "  DrawTo(         3         0         4 ) ; 65536", "",
                                      "  MoveTo(         1         0         2 )",
                                      "  DrawTo(         3         0         4 ) ; 65537", ""}) +
                               kScasmClosing),
            std::string::npos);
  // The space before the 0 and the line end after it keep numbers such as 10 from matching.
  EXPECT_EQ(result.output.find("; 0\r\n"), std::string::npos);
  EXPECT_EQ(result.console, "Processed:  65537 line(s)\n");
}

}  // namespace
