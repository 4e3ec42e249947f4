// The steps the emitters share: the SCASM rotated call, the console report,
// and the fatal error when the drawing cannot be reread.
#include "emitter_common.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "emitter_run.h"

namespace {

using namespace emitter_test;

TEST(WriteRotatedCallTest, WritesItsSixLines) {
  ScratchDir dir;
  scenery::OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.txt")));
  runvane::WriteRotatedCall(out, "-90.5");
  // The file is closed before it is read back, so that no line is still waiting in a buffer.
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(dir.File("out.txt")),
            Block({"  RotatedCall( :d2 0 0 -90.5 )", "", ":TagPoly", "  Return", "", ":d2"}));
}

// 42 is padded to seven columns, while 12345678 has eight digits and is printed in full: the width
// is a minimum, not a limit.
TEST(EmitterReportTest, WritesTheCountInSevenAndLeavesYellow) {
  testing::internal::CaptureStdout();
  runvane::ReportProcessed(42, " road(s)");
  runvane::ReportProcessed(12345678, " line(s)");
  scenery::console::Flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Processed:     42 road(s)\nProcessed:12345678 line(s)\n");
  EXPECT_EQ(scenery::console::CurrentTextColour(), scenery::kYellow);
}

// The drawing disappears between the opening and the emitter's rewind: the
// run ends with the message naming the configured input file, after the title.
TEST(EmitterRewindDeathTest, UnreadableDrawingEndsTheRun) {
  // The fast style forks, so the child works in the same scratch folder as the parent, which reads
  // the output file afterwards. The threadsafe style would start the test again in the child.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Emitter {
    runvane::Layer layer;
    // The text on disk when the run ends: the heading is written before the drawing is reread.
    // Only the first two layers have also written a blank line after it by then.
    std::string block;
  } emitters[] = {
      {runvane::Layer::Surfaces,
       Lines({"", ";-----------[ SURFACES ]----------------------------------------------------",
              ""})},
      {runvane::Layer::NiteLines,
       Lines({"", ";-----------[ NIGHT DOTTED LINES ]------------------------------------------",
              ""})},
      {runvane::Layer::MarkingLines,
       Lines({"", ";-----------[ LINES ]-------------------------------------------------------"})},
      {runvane::Layer::Taxiways,
       Lines({"", ";-----------[ TAXIWAYS ]----------------------------------------------------"})},
      {runvane::Layer::Roads,
       Lines({"", ";-----------[ ROADS ]-------------------------------------------------------"})},
  };
  for (const Emitter& emitter : emitters) {
    ScratchDir dir;
    const std::string outPath = dir.File("out.txt");
    auto run = [&] {
      WriteBytes(dir.File("drawing.dxf"), DxfDrawing(DxfLine("3", "1", "2", "3", "4")));
      scenery::DxfReader dxf;
      scenery::OutputFile out;
      // 99 keeps a failed set-up apart from the code 1 that the emitter must end with.
      if (!dxf.Open(dir.File("drawing.dxf")) || !out.Create(outPath)) std::exit(99);
      std::remove(dir.File("drawing.dxf").c_str());
      LayerJob job = TableJob(emitter.layer, OutputSyntax::Scasm);
      // Differs from the name of the opened file, so the message can only match if it uses the
      // configured name.
      job.inputFileName = "airfield.dxf";
      job.dxfFile = &dxf;
      job.outFile = &out;
      runvane::EmitLayer(emitter.layer, job);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(1),
                "Fatal Error - Unable to read from input file airfield.dxf");
    EXPECT_EQ(ReadBytes(outPath), emitter.block);
  }
}

}  // namespace
