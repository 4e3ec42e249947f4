// Golden blocks of the taxiway and night dotted lines in all three syntaxes,
// the dot spacing, and the end of the run on a dot count of -1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dot_spacing.h"
#include "emitter_run.h"

namespace {

using namespace emitter_test;

const std::string kTaxiTitle =
    ";-----------[ TAXIWAYS DOTTED LINES ]---------------------------------------";
const std::string kNightTitle =
    ";-----------[ NIGHT DOTTED LINES ]------------------------------------------";

// The layer's dots text and the two flags as a configuration gives them, with
// the count the layer table resolves from them.
void SetDots(LayerJob& job, std::string_view dots, bool taxiDotsGiven, bool nightDotsGiven) {
  job.dots = dots;
  job.taxiDotsGiven = taxiDotsGiven;
  job.nightDotsGiven = nightDotsGiven;
  job.dotCount = runvane::DotCount(dots, taxiDotsGiven, nightDotsGiven);
}

LayerJob TaxiLinesJob(OutputSyntax syntax) {
  LayerJob job = TableJob(runvane::Layer::TaxiLines, syntax);
  SetDots(job, "5", false, false);
  return job;
}

LayerJob NightLinesJob(OutputSyntax syntax) {
  LayerJob job = TableJob(runvane::Layer::NiteLines, syntax);
  job.colour = "15";
  SetDots(job, "8", false, false);
  return job;
}

// Header lines up to the colour, which differs between the two features.
std::string ScasmHeader(std::string_view layerNumber) {
  return Block({"Area( b N46:12:30 E7:19:45 255 )",
                "  LayerCall(  :Taglayer   " + std::string(layerNumber) + "  )", "  Jump( : )", "",
                ":Taglayer", "  RefPoint( 7  :TagPoly 2  N46:12:30 E7:19:45 E= 482 V1= 10000 )",
                "  RotatedCall( :d2 0 0 15 )", "", ":TagPoly", "  Return", "", ":d2",
                "  IfVarAnd( :DayTime  028C  0001  )", "  Jump( :TagEnd )", "", ":DayTime"});
}
std::string SmHeader(std::string_view layerNumber) {
  return Block({"Area (N46:12:30 E7:19:45, 35000,tlobjlab_1)",
                "  Priority(tlprio_1, 0x0" + std::string(layerNumber) + ")", "  Goto(tlobjlab_1)",
                "tlprio_1:", "ReferencePoint (N46:12:30 E7:19:45,tlinelab_1, 0.5 mt, 482 mt)",
                "  Rotate( taxilines, 0, 0, 15d )", "  Return", "",
                "taxilines:", "GoIfOut (tlinelab_1, Day_Time, 2, 4)", ""});
}
std::string BglHeader() {
  return Block({"FarJump05 N46:12:30 E7:19:45 12 :TagEnd",
                "RefPoint N46:12:30 E7:19:45 482 2 :TagPoly", "RotatedCall 0 0 15 :d2", "",
                ":TagPoly", "  Return", "", ":d2", "  JumpOnVarNot 028C 0006 :TagEnd"});
}
const std::string kScasmClosing = Block({"  Return", "", ":TagEnd", "  Return", "  EndA", ""});
const std::string kSmClosing = Block({"", "tlinelab_1:", "  Return", "tlobjlab_1:", ""});
const std::string kBglClosing = Block({"  Return", "", ":TagEnd", ""});

struct DottedCase {
  const char* name;
  std::function<LayerJob(OutputSyntax)> job;
  std::string drawing;
  std::string scasm, sceneryMaker, bglComp;
  std::string console;
};

std::vector<DottedCase> Cases() {
  std::vector<DottedCase> cases;
  auto taxiNoDots = [](OutputSyntax syntax) { return TaxiLinesJob(syntax); };

  const std::string unselected =
      DxfDrawing(DxfPolyline("5", {{"1", "2"}, {"3", "4"}}) + DxfLine("4", "1", "2", "3", "4"));
  cases.push_back({"EmptyTaxiLines", taxiNoDots, unselected, Block({"", kTaxiTitle, ""}),
                   Block({"", kTaxiTitle, ""}), Block({"", kTaxiTitle, ""}),
                   "Processed:      0 taxiline(s)\n"});
  cases.push_back({"EmptyNightLines", NightLinesJob, unselected, Block({"", kNightTitle, ""}),
                   Block({"", kNightTitle, ""}), Block({"", kNightTitle, ""}),
                   "Processed:      0 night dotted line(s)\n"});

  // Neither TLDOTS nor NLDOTS: five dots. Length 60 gives step 11; the cut
  // points 10..19 give length 9 and the halfway step 2.5; 30-40-50 gives
  // 9.33; points equal after cutting give step 1.
  const std::string fourStrokes =
      DxfDrawing(DxfLine("5", "0", "0", "60", "0") + DxfLine("7", "0", "0", "99", "0") +
                 DxfLine("5", "10.7", "0", "19.6", "0") + DxfLine("5", "0", "0", "30", "40") +
                 DxfLine("5", "5.2", "5.9", "5.8", "5.1"));
  cases.push_back(
      {"TaxiLinesWithTheDefaultDots", taxiNoDots, fourStrokes,
       Block({"", kTaxiTitle, ""}) + ScasmHeader("7") +
           Block({"  LineColor( 11 F0 )",
                  "  DotLine(        0        0        0       60        0        0     11 ) ;1",
                  "  DotLine(       11        0        0       20        0        0      3 ) ;2",
                  "  DotLine(        0        0        0       30        0       40      9 ) ;3",
                  "  DotLine(        5        0        6        6        0        5      1 ) ;4"}) +
           kScasmClosing,
       Block({"", kTaxiTitle, ""}) + SmHeader("7") +
           Block({"  LineColour ( NightBlue )",
                  " DottedLine(        0,  0,        0,       60,  0,        0,    11 ) ;1",
                  " DottedLine(       11,  0,        0,       20,  0,        0,     2 ) ;2",
                  " DottedLine(        0,  0,        0,       30,  0,       40,     9 ) ;3",
                  " DottedLine(        5,  0,        6,        6,  0,        5,     1 ) ;4"}) +
           kSmClosing,
       Block({"", kTaxiTitle, ""}) + BglHeader() +
           Block({"  LineColor 11 F0 ", "",
                  "  DotLine        0        0        0       60        0        0     11 ;1",
                  "  DotLine       11        0        0       20        0        0      3 ;2",
                  "  DotLine        0        0        0       30        0       40      9 ;3",
                  "  DotLine        5        0        6        6        0        5      1 ;4"}) +
           kBglClosing,
       "Processed:      4 taxiline(s)\n"});

  // NLDOTS 8 with brightness; a first y of nine characters abuts the second
  // x, and a step of eight digits is written in full (cut to six in SM).
  auto nightDots = [](OutputSyntax syntax) {
    LayerJob job = NightLinesJob(syntax);
    SetDots(job, "8", false, true);
    job.brightness = "90";
    job.brightnessGiven = true;
    return job;
  };
  const std::string nightStrokes = DxfDrawing(DxfLine("7", "0", "0", "90", "0") +
                                              DxfLine("7", "1", "-12345678.4", "123456789", "2.5"));
  cases.push_back(
      {"NightLinesWithTheirDotsAndBrightness", nightDots, nightStrokes,
       Block({"", kNightTitle, ""}) + ScasmHeader("10") +
           Block(
               {"  LineColor( 15  F0  )", "  BrightNess( 90 )",
                "  DotLine(        0        0        0       90        0        0     11 ) ;1",
                "  DotLine(        1        0-12345678123456789        0        2 13785838 ) ;2"}) +
           kScasmClosing,
       Block({"", kNightTitle, ""}) + SmHeader("10") +
           Block({"  Intensity( 58982 )", "  LineColour ( NightWhite)",
                  " DottedLine(        0,  0,        0,       90,  0,        0,    11 ) ;1",
                  " DottedLine(        1,  0,-12345678,123456789,  0,        2,137858 ) ;2"}) +
           kSmClosing,
       Block({"", kNightTitle, ""}) + BglHeader() +
           Block({"  LineColor 15  F0", "  Brightness 90", "",
                  "  DotLine        0        0        0       90        0        0     11 ;1",
                  "  DotLine        1        0-12345678123456789        0        2 13785838 ;2"}) +
           kBglClosing,
       "Processed:      2 night dotted line(s)\n"});

  // TLDOTS only: the night lines read their own empty dots text, N 0.
  auto nightWithTaxiDots = [](OutputSyntax syntax) {
    LayerJob job = NightLinesJob(syntax);
    SetDots(job, "", true, false);
    job.colour = "9";
    return job;
  };
  const std::string sevenLong = DxfDrawing(DxfLine("7", "0", "0", "7", "0"));
  cases.push_back(
      {"NightLinesWithOnlyTaxiDots", nightWithTaxiDots, sevenLong,
       Block({"", kNightTitle, ""}) + ScasmHeader("10") +
           Block({"  LineColor( 9  F0  )",
                  "  DotLine(        0        0        0        7        0        0      8 ) ;1"}) +
           kScasmClosing,
       Block({"", kNightTitle, ""}) + SmHeader("10") +
           Block({"  LineColour ( Yellow)",
                  " DottedLine(        0,  0,        0,        7,  0,        0,     8 ) ;1"}) +
           kSmClosing,
       Block({"", kNightTitle, ""}) + BglHeader() +
           Block({"  LineColor 9  F0", "",
                  "  DotLine        0        0        0        7        0        0      8 ;1"}) +
           kBglClosing,
       "Processed:      1 night dotted line(s)\n"});

  // A dot count below -1 makes the spacing negative; it is turned positive.
  auto taxiNegativeDots = [](OutputSyntax syntax) {
    LayerJob job = TaxiLinesJob(syntax);
    SetDots(job, "-3", true, false);
    job.brightness = "60";
    job.brightnessGiven = true;
    return job;
  };
  const std::string sixtyLong = DxfDrawing(DxfLine("5", "0", "0", "60", "0"));
  cases.push_back(
      {"TaxiLinesWithNegativeDots", taxiNegativeDots, sixtyLong,
       Block({"", kTaxiTitle, ""}) + ScasmHeader("7") +
           Block({"  LineColor( 11 F0 )", "  BrightNess( 60 )",
                  "  DotLine(        0        0        0       60        0        0     31 ) ;1"}) +
           kScasmClosing,
       Block({"", kTaxiTitle, ""}) + SmHeader("7") +
           Block({"  Intensity( 39321 )", "  LineColour ( NightBlue )",
                  " DottedLine(        0,  0,        0,       60,  0,        0,    31 ) ;1"}) +
           kSmClosing,
       Block({"", kTaxiTitle, ""}) + BglHeader() +
           Block({"  LineColor 11 F0 ", "  Brightness 60", "",
                  "  DotLine        0        0        0       60        0        0     31 ;1"}) +
           kBglClosing,
       "Processed:      1 taxiline(s)\n"});
  return cases;
}

TEST(DottedLinesTest, WritesEachSyntaxAsListed) {
  ExpectEverySyntax(Cases(), runvane::EmitDottedLines,
                    [](const DottedCase& c, OutputSyntax syntax) { return c.job(syntax); });
}

// The dot count as the layer table resolves it, and the spacing it gives.
TEST(DotSpacingTest, DividesTheCutLengthByTheDotsPlusOne) {
  struct Case {
    double x1, y1, x2, y2;
    const char* dots;
    bool taxi, night;
    double spacing;
  } cases[] = {
      {0, 0, 60, 0, "", false, false, 10.0},        // five dots when no keyword is given
      {0, 0, 60, 0, "2", false, false, 10.0},       // the text is not read then
      {0, 0, 60, 0, "2", true, false, 20.0},        // TLDOTS given
      {0, 0, 60, 0, "2", false, true, 20.0},        // NLDOTS given
      {0, 0, 60, 0, "", true, false, 60.0},         // an empty text reads as 0
      {10.7, 0, 20.6, 0, "0", true, true, 10.0},    // fractions dropped before measuring
      {-10.7, 3, -20.6, 3, "0", true, true, 10.0},  // toward zero
      {4, 1.9, 4, -7.9, "0", true, true, 8.0},      // vertical
      {0, 0, 30, 40, "4", true, false, 10.0},       // diagonal
      {5.2, 5.9, 5.8, 5.1, "5", true, false, 0.0},  // equal after cutting
      {0, 0, 60, 0, "-3", true, false, -30.0},      // negative, made positive by the caller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dots);
    std::optional<double> spacing =
        runvane::DotSpacing(c.x1, c.y1, c.x2, c.y2, runvane::DotCount(c.dots, c.taxi, c.night));
    ASSERT_TRUE(spacing.has_value());
    EXPECT_DOUBLE_EQ(*spacing, c.spacing);
  }
  EXPECT_FALSE(runvane::DotSpacing(0, 0, 60, 0, runvane::DotCount("-1", true, false)).has_value());
  EXPECT_FALSE(runvane::DotSpacing(0, 0, 0, 0, runvane::DotCount("-1", false, true)).has_value());
}

// The death test child is forked, sharing this test's scratch folder: on
// POSIX systems only.
#ifndef _WIN32
// A dot count of -1 leaves nothing to divide by: the run ends with code 200,
// and the file keeps everything up to the stroke's start point, no infinity.
TEST(DottedLinesDeathTest, DotCountOfMinusOneEndsTheRunAfterTheStartPoint) {
  // The child is forked, so it writes into this test's scratch folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::pair<OutputSyntax, std::string> starts[] = {
      {OutputSyntax::Scasm, "  DotLine(       11        0      -22"},
      {OutputSyntax::SceneryMaker, " DottedLine(       11,  0,      -22"},
      {OutputSyntax::BglComp, "  DotLine       11        0      -22"}};
  for (const auto& entry : starts) {
    // Named plainly: a lambda may not capture a structured binding everywhere.
    const OutputSyntax syntax = entry.first;
    const std::string& start = entry.second;
    SCOPED_TRACE(SyntaxName(syntax));
    ScratchDir dir;
    WriteBytes(dir.File("drawing.dxf"), DxfDrawing(DxfLine("5", "11", "-22", "33", "-44")));
    const std::string outPath = dir.File("out.txt");
    auto run = [&] {
      LayerJob job = TaxiLinesJob(syntax);
      SetDots(job, "-1", true, false);
      scenery::DxfReader dxf;
      scenery::OutputFile out;
      if (!dxf.Open(dir.File("drawing.dxf")) || !out.Create(outPath)) std::exit(1);
      job.dxfFile = &dxf;
      job.outFile = &out;
      runvane::EmitDottedLines(job);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(200),
                "^Runtime error 200: division by zero: the dot count of TAXILINES is -1");
    const std::string written = ReadBytes(outPath);
    ASSERT_GE(written.size(), start.size());
    EXPECT_EQ(written.substr(written.size() - start.size()), start);
    EXPECT_EQ(written.find("inf"), std::string::npos);
    std::string header = syntax == OutputSyntax::Scasm          ? ScasmHeader("7")
                         : syntax == OutputSyntax::SceneryMaker ? SmHeader("7")
                                                                : BglHeader();
    EXPECT_EQ(written.substr(0, written.size() - start.size()).find(header),
              Block({"", kTaxiTitle, ""}).size());
  }
}
#endif  // _WIN32

}  // namespace
