// tarnook reads its drawing once for the three groups: a failure that read met
// is raised where the group that meets it stands; what does not fit the
// read's memory goes to a scratch file beside the Airport file, which no
// ending leaves behind; a full disk while it is written is the run-time write
// error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32  // file size limits: POSIX only
#include "guarded_run.h"
#endif
#include "airport_test_support.h"

namespace tarnook_test {
namespace {

using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::Lines;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const std::string kColours = Lines({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});

// Aprons with vertices enough to fill several chunks of the read's memory.
std::string ManyAprons() {
  std::string entities;
  for (int polygon = 0; polygon < 200; ++polygon) {
    Vertices vertices;
    for (int i = 0; i < 100; ++i) {
      vertices.push_back({std::to_string(polygon * 100 + i) + ".25", "-" + std::to_string(i)});
    }
    entities += DxfPolyline("4", vertices);
  }
  return entities;
}

// The drawing's first polyline is a surface whose first Y (line 30) is no
// number. The apron and second apron groups are written whole, as when each
// group read the drawing for itself; the surface group stops after the
// header of its first polygon.
TEST(AirportSingleRead, AStoredFailureEndsTheRunWhereItsGroupStands) {
  ScratchDir dir;
  const std::string drawing = DxfDrawing(
      DxfPolyline("2", {{"1", "12,5"}}) + DxfPolyline("4", {{"10", "20"}, {"30", "40"}}) +
      DxfPolyline("1", {{"-5", "6"}}) + DxfPolyline("4", {{"7", "8"}}));
  RunResult run = RunTarnookOn(dir, AirportCfg({}) + kColours, drawing);
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.out, "Working...\n");
  EXPECT_EQ(run.err,
            "Fatal Error (009): Invalid number in Input File drawing.dxf at line 30: 12,5\n");
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner() +
                                        PolygonBlock(1, "6", "-Couleur = 2", {{10, 20}, {30, 40}}) +
                                        PolygonBlock(2, "6", "-Couleur = 2", {{7, 8}}) +
                                        PolygonBlock(3, "5", "-Couleur = 3", {{-5, 6}}) +
                                        PolygonBlock(4, "7", "-Couleur = 10", {}));
}

// A bad number after records enough for the scratch file.
TEST(AirportSingleRead, AFatalErrorLeavesNoScratchFile) {
  ScratchDir dir;
  RunResult run = RunTarnookOn(dir, AirportCfg({}) + kColours,
                               DxfDrawing(ManyAprons() + DxfPolyline("2", {{"1", "abc"}})));
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_TRUE(run.err.starts_with("Fatal Error (009): Invalid number in Input File drawing.dxf"))
      << run.err;
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"airport.cfg", "drawing.dxf", "out.apt"}));
}

#ifndef _WIN32
// A disk that takes no more while the scratch file is written (here a limit
// on file sizes that the spool passes): the run-time write error, nothing
// of the groups written, and no scratch file left.
TEST(AirportSingleRead, AFullDiskWhileReadingIsTheWriteError) {
  ScratchDir dir;
  WriteBytes(dir.File("airport.cfg"), AirportCfg({}) + kColours);
  WriteBytes(dir.File("drawing.dxf"), DxfDrawing(ManyAprons()));
  guarded_run::ChildConditions limited;
  limited.fileSizeLimit = 96 << 10;
  RunResult run =
      guarded_run::RunProgramUnder(TARNOOK_BINARY, {"airport.cfg"}, dir.path().string(), limited);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err,
            "Runtime error 101: disk write error writing a temporary file beside out.apt\n");
  EXPECT_EQ(run.out, "Working...\n");
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner());
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"airport.cfg", "drawing.dxf", "out.apt"}));
}
#endif  // _WIN32

}  // namespace
}  // namespace tarnook_test
