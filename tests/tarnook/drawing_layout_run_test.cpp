// Whole runs of tarnook on drawings that are not in the fixed R12 layout: the
// warning line when the drawing is opened, the Airport file and the console
// as without it, and the advice after fatal error 009 on an entity name.
#include <gtest/gtest.h>

#include <string>

#include "airport_test_support.h"
#include "hostile_input.h"

namespace {

using tarnook_test::AirportCfg;
using tarnook_test::MaskedAirportFile;
using tarnook_test::RunTarnookOn;
using testing_support::DxfDrawing;
using testing_support::Lines;
using testing_support::ScratchDir;

constexpr std::string_view kOnlyFixedLayout =
    "; only R12 drawings in the fixed layout are read. Convert it with prepdxf first.\n";

const std::string kColours = Lines({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});

std::string HeaderSection(std::string_view version) {
  return Lines(
      {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", version, "  0", "ENDSEC"});
}

TEST(AirportLayoutWarning, LaterVersionIsNamedAndNothingElseChanges) {
  ScratchDir warnedDir;
  auto warned = RunTarnookOn(warnedDir, AirportCfg({}) + kColours,
                             HeaderSection("AC1018") + hostile_input::FeatureDrawing());
  ScratchDir plainDir;
  auto plain = RunTarnookOn(plainDir, AirportCfg({}) + kColours,
                            HeaderSection("AC1009") + hostile_input::FeatureDrawing());
  ASSERT_EQ(warned.exitCode, 0) << warned.err;
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(warned.err,
            "Warning: drawing.dxf is a DXF of version AC1018" + std::string(kOnlyFixedLayout));
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(warned.out, plain.out);
  EXPECT_EQ(MaskedAirportFile(warnedDir), MaskedAirportFile(plainDir));
}

TEST(AirportLayoutWarning, BinaryDrawingIsNamed) {
  ScratchDir dir;
  auto run =
      RunTarnookOn(dir, AirportCfg({}) + kColours,
                   std::string("AutoCAD Binary DXF\r\n\x1a") + std::string(1, '\0') + "\x05");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "Warning: drawing.dxf is a binary DXF" + std::string(kOnlyFixedLayout));
  EXPECT_EQ(run.out, "Working...\nDone!\n");
}

// An R12 polyline whose vertex carries a flag group: the counts shift and the
// section's end is met where the second vertex's Y was looked for.
TEST(AirportLayoutWarning, FlaggedVertexIsNamedAndItsNumberErrorAdvised) {
  ScratchDir dir;
  auto run =
      RunTarnookOn(dir, AirportCfg({}) + kColours,
                   DxfDrawing(Lines({"POLYLINE", "  5", "1F",  "  8", "4",   " 66", "1",      " 10",
                                     "0.0",      " 20", "0.0", " 30", "0.0", " 70", "1",      "  0",
                                     "VERTEX",   "  5", "20",  "  8", "4",   " 10", "1.0",    " 20",
                                     "2.0",      " 30", "0.0", " 70", "0",   "  0", "SEQEND", "  5",
                                     "21",       "  8", "4",   "  0"})));
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.err,
            "Warning: drawing.dxf holds a VERTEX at line 22 that is not in the fixed layout" +
                std::string(kOnlyFixedLayout) +
                "Fatal Error (009): Invalid number in Input File drawing.dxf at line 42: ENDSEC\n"
                "The drawing is not in the fixed R12 layout; convert it with prepdxf first.\n");
}

TEST(AirportLayoutWarning, NoneForADrawingInTheLayout) {
  ScratchDir dir;
  auto run = RunTarnookOn(dir, AirportCfg({}) + kColours, hostile_input::FeatureDrawing());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// The Airport file writes coordinates in full, so the whole 32-bit range
// stays open to it.
TEST(AirportCoordinates, TheWhole32BitRangeIsWrittenInFull) {
  ScratchDir dir;
  auto run =
      RunTarnookOn(dir, AirportCfg({}) + kColours,
                   DxfDrawing(testing_support::DxfPolyline("4", {{"-2147483648", "-1000000000"}})));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      MaskedAirportFile(dir),
      tarnook_test::MaskedBanner() +
          tarnook_test::PolygonBlock(1, "6", "-Couleur = 2", {{-2147483647 - 1, -1000000000}}));
}

}  // namespace
