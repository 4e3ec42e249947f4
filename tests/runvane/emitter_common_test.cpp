// The number texts and console report the emitters share, and their fatal
// error when the drawing cannot be reread.
#include "emitter_common.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "emitter_run.h"
#include "emitter_text.h"

namespace {

using namespace emitter_test;

TEST(EmitterTextTest, CoordinatesAreRoundedHalvesToEvenAndCut) {
  EXPECT_EQ(runvane::CoordinateText(120.4, 10).view(), "       120");
  EXPECT_EQ(runvane::CoordinateText(-35.5, 10).view(), "       -36");
  EXPECT_EQ(runvane::CoordinateText(12.5, 9).view(), "       12");
  EXPECT_EQ(runvane::CoordinateText(-1000000001.0, 10).view(), "-100000000");
  EXPECT_EQ(runvane::CoordinateText(123456789.0, 9).view(), "123456789");
}

TEST(EmitterTextTest, CountsAreNotCutAndDoNotWrap) {
  EXPECT_EQ(runvane::CountText(1).view(), "1");
  EXPECT_EQ(runvane::CountText(65536).view(), "65536");
  EXPECT_EQ(runvane::CountText(4294967296u).view(), "4294967296");
  EXPECT_EQ(runvane::CountColumn(7, 6).view(), "     7");
  EXPECT_EQ(runvane::CountColumn(123456, 6).view(), "123456");
  EXPECT_EQ(runvane::CountColumn(1234567, 6).view(), "1234567");
}

TEST(EmitterTextTest, FixedPointRoundsHalvesUpAndKeepsLongNumbers) {
  EXPECT_EQ(runvane::FixedPointText(11.0, 6).view(), "    11");
  EXPECT_EQ(runvane::FixedPointText(2.5, 6).view(), "     3");
  EXPECT_EQ(runvane::FixedPointText(3.5, 6).view(), "     4");
  EXPECT_EQ(runvane::FixedPointText(2.4999, 6).view(), "     2");
  EXPECT_EQ(runvane::FixedPointText(0.49999999999999994, 6).view(), "     0");
  EXPECT_EQ(runvane::FixedPointText(-2.5, 6).view(), "    -2");
  EXPECT_EQ(runvane::FixedPointText(13785838.39, 6).view(), "13785838");
  EXPECT_EQ(runvane::FixedPointText(6074000999.5, 6).view(), "6074001000");
}

TEST(EmitterReportTest, WritesTheCountInSevenAndLeavesYellow) {
  testing::internal::CaptureStdout();
  runvane::ReportProcessed(42, " road(s)");
  runvane::ReportProcessed(12345678, " line(s)");
  scenery::console::Flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Processed:     42 road(s)\nProcessed:12345678 line(s)\n");
  EXPECT_EQ(scenery::console::CurrentTextColour(), scenery::kYellow);
}

// The death test child is forked, sharing this test's scratch folder: on
// POSIX systems only.
#ifndef _WIN32
// The drawing disappears between the opening and the emitter's rewind: the
// run ends with the message naming the configured input file, after the title.
TEST(EmitterRewindDeathTest, UnreadableDrawingEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Emitter {
    void (*emit)(const LayerJob&);
    std::string block;
  } emitters[] = {
      {runvane::EmitAreaPolygons,
       Lines({"", ";-----------[ SURFACES ]----------------------------------------------------",
              ""})},
      {runvane::EmitDottedLines,
       Lines({"", ";-----------[ NIGHT DOTTED LINES ]------------------------------------------",
              ""})},
      {runvane::EmitMarkingLines,
       Lines({"", ";-----------[ LINES ]-------------------------------------------------------"})},
      {runvane::EmitTaxiways,
       Lines({"", ";-----------[ TAXIWAYS ]----------------------------------------------------"})},
      {runvane::EmitRoads,
       Lines({"", ";-----------[ ROADS ]-------------------------------------------------------"})},
  };
  for (const Emitter& emitter : emitters) {
    ScratchDir dir;
    const std::string outPath = dir.File("out.txt");
    auto run = [&] {
      WriteBytes(dir.File("drawing.dxf"), DxfDrawing(DxfLine("3", "1", "2", "3", "4")));
      scenery::DxfReader dxf;
      scenery::OutputFile out;
      if (!dxf.Open(dir.File("drawing.dxf")) || !out.Create(outPath)) std::exit(99);
      std::remove(dir.File("drawing.dxf").c_str());
      LayerJob job = PassJob(OutputSyntax::Scasm);
      job.inputFileName = "airfield.dxf";
      job.layerKey = "3";
      job.dxfFile = &dxf;
      job.outFile = &out;
      emitter.emit(job);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(1),
                "Fatal Error - Unable to read from input file airfield.dxf");
    EXPECT_EQ(ReadBytes(outPath), emitter.block);
  }
}
#endif  // _WIN32

}  // namespace
