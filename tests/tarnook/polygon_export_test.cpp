// The Airport file's polygon blocks: numbering across the three groups, the
// truncation lines, textures against colours and the rounding of vertices.
#include <gtest/gtest.h>

#include <string>

#include "airport_test_support.h"

namespace {

using tarnook_test::AirportCfg;
using tarnook_test::kTruncationLines;
using tarnook_test::MaskedAirportFile;
using tarnook_test::MaskedBanner;
using tarnook_test::PolygonBlock;
using tarnook_test::RunTarnookOn;
using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::Lines;
using testing_support::ScratchDir;

// Colours for every group, so that no warning shows.
std::string ColouredCfg(std::initializer_list<std::string_view> extra = {}) {
  std::string cfg = AirportCfg({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});
  cfg += Lines(extra);
  return cfg;
}

std::string RunAndRead(const std::string& cfg, const std::string& dxf) {
  ScratchDir dir;
  auto run = RunTarnookOn(dir, cfg, dxf);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "Working...\nDone!\n");
  return MaskedAirportFile(dir);
}

// `count` one-vertex polylines of `key`, the vertex at (n, 0) for n = 1, 2, ...
std::string ManyPolylines(std::string_view key, int count) {
  std::string entities;
  for (int n = 1; n <= count; ++n) entities += DxfPolyline(key, {{std::to_string(n), "0"}});
  return entities;
}

TEST(PolygonExport, TextureForOneGroupColourForAnother) {
  std::string dxf =
      DxfDrawing(DxfPolyline("2", {{"0", "0"}, {"10", "0"}, {"10", "5"}, {"0", "5"}}) +
                 DxfPolyline("4", {{"1", "2"}, {"3", "4"}, {"5", "6"}}));
  std::string expected = MaskedBanner() +
                         PolygonBlock(1, "6", "-Texture = CONCRETE.BMP", {{1, 2}, {3, 4}, {5, 6}}) +
                         PolygonBlock(2, "7", "-Couleur = 10", {{0, 0}, {10, 0}, {10, 5}, {0, 5}});
  EXPECT_EQ(RunAndRead(ColouredCfg({"APRTEXT CONCRETE.BMP"}), dxf), expected);
}

TEST(PolygonExport, ATextureKeywordWithoutValueStillWinsOverTheColour) {
  std::string dxf = DxfDrawing(DxfPolyline("1", {{"7", "8"}}));
  EXPECT_EQ(RunAndRead(ColouredCfg({"APR2TEXT"}), dxf),
            MaskedBanner() + PolygonBlock(1, "5", "-Texture = ", {{7, 8}}));
}

TEST(PolygonExport, TextureAndColourTextsAreWrittenAsGiven) {
  std::string dxf = DxfDrawing(DxfPolyline("4", {{"1", "1"}}) + DxfPolyline("2", {{"2", "2"}}));
  std::string cfg = AirportCfg({"APRTEXT  Beton Gris.bmp  ", "APR2COLOR 3", "SURCOLOR x;7"});
  ScratchDir dir;
  auto run = RunTarnookOn(dir, cfg, dxf);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(MaskedAirportFile(dir),
            MaskedBanner() + PolygonBlock(1, "6", "-Texture = Beton Gris.bmp  ", {{1, 1}}) +
                PolygonBlock(2, "7", "-Couleur = x;7", {{2, 2}}));
}

TEST(PolygonExport, VerticesAreRoundedHalvesToEven) {
  std::string dxf = DxfDrawing(DxfPolyline(
      "4", {{"12.5", "-0.5"}, {"13.5", "-12.5"}, {"1.5E+02", "-2.51"}, {"  0.49", "-1e0"}}));
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf),
            MaskedBanner() +
                PolygonBlock(1, "6", "-Couleur = 2", {{12, 0}, {14, -12}, {150, -3}, {0, -1}}));
}

TEST(PolygonExport, NumbersRunOnAcrossGroupsAndEmptyGroupsWriteNothing) {
  // No second apron; the surfaces come first in the drawing but last in the file.
  std::string dxf = DxfDrawing(DxfPolyline("2", {{"5", "5"}}) + DxfPolyline("4", {{"1", "1"}}) +
                               DxfPolyline("3", {{"9", "9"}}) + DxfPolyline("4", {{"2", "2"}}));
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf), MaskedBanner() +
                                                PolygonBlock(1, "6", "-Couleur = 2", {{1, 1}}) +
                                                PolygonBlock(2, "6", "-Couleur = 2", {{2, 2}}) +
                                                PolygonBlock(3, "7", "-Couleur = 10", {{5, 5}}));
}

TEST(PolygonExport, ADrawingWithoutPolygonsGivesTheBannerOnly) {
  std::string dxf = DxfDrawing(testing_support::DxfLine("4", "1", "2", "3", "4"));
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf), MaskedBanner());
}

TEST(PolygonExport, NinetyNinePolygonsEndWithTheTruncationLines) {
  // 60 aprons and 39 surfaces: the 99th polygon is the last of the run.
  std::string dxf = DxfDrawing(ManyPolylines("4", 60) + ManyPolylines("2", 39));
  std::string expected = MaskedBanner();
  for (int n = 1; n <= 60; ++n) expected += PolygonBlock(n, "6", "-Couleur = 2", {{n, 0}});
  for (int n = 1; n <= 39; ++n) expected += PolygonBlock(60 + n, "7", "-Couleur = 10", {{n, 0}});
  expected += kTruncationLines;
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf), expected);
}

TEST(PolygonExport, HundredFiftyPolygonsStartBackAtOne) {
  // The numbering limit falls inside the apron group; the second aprons go on.
  std::string dxf = DxfDrawing(ManyPolylines("4", 100) + ManyPolylines("1", 50));
  std::string expected = MaskedBanner();
  for (int n = 1; n <= 99; ++n) expected += PolygonBlock(n, "6", "-Couleur = 2", {{n, 0}});
  expected += kTruncationLines;
  expected += PolygonBlock(1, "6", "-Couleur = 2", {{100, 0}});
  for (int n = 1; n <= 50; ++n) expected += PolygonBlock(n + 1, "5", "-Couleur = 3", {{n, 0}});
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf), expected);
}

TEST(PolygonExport, APolylineWithOneVertexGivesOnePointLine) {
  std::string dxf = DxfDrawing(DxfPolyline("1", {{"-3.7", "4.2"}}));
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf),
            MaskedBanner() + PolygonBlock(1, "5", "-Couleur = 3", {{-4, 4}}));
}

TEST(PolygonExport, OnlyExactKeysSelectPolylines) {
  // Key lines "04", "4 " and "x" select nothing; a tab before the key is trimmed.
  std::string dxf = DxfDrawing(DxfPolyline("04", {{"1", "1"}}) + DxfPolyline("4 ", {{"2", "2"}}) +
                               DxfPolyline("\t4", {{"3", "3"}}) + DxfPolyline("x", {{"4", "4"}}));
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf),
            MaskedBanner() + PolygonBlock(1, "6", "-Couleur = 2", {{3, 3}}));
}

TEST(PolygonExport, TheDrawingEndingInsideAPolylineKeepsItsBlock) {
  // The last apron polyline has two whole vertices and then half of a third:
  // its X stands, its Y is missing. The export of the group ends there and the
  // next groups are still read from the start.
  std::string open = DxfPolyline("4", {{"1", "1"}, {"2", "2"}, {"3", "3"}});
  open = open.substr(0, open.find("SEQEND"));
  open = open.substr(0, open.rfind(" 20"));
  std::string dxf =
      Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"}) + DxfPolyline("1", {{"9", "9"}}) + open;
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf),
            MaskedBanner() + PolygonBlock(1, "6", "-Couleur = 2", {{1, 1}, {2, 2}}) +
                PolygonBlock(2, "5", "-Couleur = 3", {{9, 9}}));
}

TEST(PolygonExport, AHeaderStaysWhenTheDrawingEndsBeforeTheFirstVertex) {
  // The header is written as soon as the key has matched; the drawing ends
  // while the first VERTEX line is still being searched for.
  std::string dxf = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"}) +
                    DxfPolyline("1", {{"9", "9"}}) +
                    Lines({"POLYLINE", "  5", "1F", "  8", "4", " 66", "1"});
  EXPECT_EQ(RunAndRead(ColouredCfg(), dxf), MaskedBanner() +
                                                PolygonBlock(1, "6", "-Couleur = 2", {}) +
                                                PolygonBlock(2, "5", "-Couleur = 3", {{9, 9}}));
}

}  // namespace
