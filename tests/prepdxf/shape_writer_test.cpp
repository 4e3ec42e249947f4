// Each shape arrives as the kind its layer is read as: closed within a
// millimetre, as areas or lines by key or as forced, without points that
// round alike, joined from single segments with --join, and with arcs cut by
// --max-segment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

std::string LwPolyline(std::string_view layer, bool closed,
                       std::initializer_list<std::string_view> groups) {
  std::string points;
  int count = 0;
  for (std::string_view group : groups) {
    points += std::string(group) + "\n";
    if (group == " 10") ++count;
  }
  return LfLines({"  0", "LWPOLYLINE", "  8", layer, " 90"}) + std::to_string(count) + "\n" +
         LfLines({" 70", closed ? "1" : "0"}) + points;
}

std::string LineOn(std::string_view layer, std::string_view x1, std::string_view y1,
                   std::string_view x2, std::string_view y2) {
  return LfLines({"  0", "LINE", "  8", layer, " 10", x1, " 20", y1, " 11", x2, " 21", y2});
}

// A filleted rectangle, 100 by 50 with 5 m round corners, as a fillet command
// draws it: GDAL ends its closing arc at (4.999999999999999, -8.9e-16), not
// on its first point (5, 0).
const std::string kFilletedApron = LwPolyline(
    "4", true, {" 10", "5",   " 20", "0",  " 10", "95",  " 20", "0",  " 42", "0.414213562373095",
                " 10", "100", " 20", "5",  " 10", "100", " 20", "45", " 42", "0.414213562373095",
                " 10", "95",  " 20", "50", " 10", "5",   " 20", "50", " 42", "0.414213562373095",
                " 10", "0",   " 20", "45", " 10", "0",   " 20", "5",  " 42", "0.414213562373095"});

bool NoRepeats(const RoundedArea& ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (ring[i] == ring[(i + 1) % ring.size()]) return false;
  }
  return true;
}

TEST(ShapeWriter, RoundCornersKeepAnApronClosed) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawing(kFilletedApron));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  LayerContent back = ReadBack(dir.File("out.dxf"), "4");
  ASSERT_EQ(back.areas.size(), 1u) << run.out;
  EXPECT_TRUE(back.segments.empty());
  EXPECT_EQ(back.areas[0].front(), (RoundedPoint{5, 0}));
  EXPECT_NE(back.areas[0].back(), back.areas[0].front());
  EXPECT_TRUE(NoRepeats(back.areas[0]));
  EXPECT_NE(run.out.find("Layer 4: 1 areas, 0 lines\n"), std::string::npos) << run.out;
}

// One closed square and one open two-piece line on source layer S, mapped to
// KEY with or without a forced kind.
struct KindCase {
  const char* label;
  std::vector<std::string> mapping;  // empty: S keeps its name
  const char* key;
  bool closedAsArea;
  bool openKept;
};

class KindRuleTest : public testing::TestWithParam<KindCase> {};

// A layer no translator reads gets a taxiway line beside it on "1", so that
// the run has something to translate and writes OUT.
TEST_P(KindRuleTest, ShapesTakeTheKindTheirLayerIsReadAs) {
  const KindCase& c = GetParam();
  const std::string source = c.mapping.empty() ? c.key : "S";
  const std::string_view key = c.key;
  const bool read =
      key == "4" || key == "1" || key == "2" || key == "5" || key == "7" || key == "3";
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"),
             LfDrawing((read ? "" : LineOn("1", "0", "500", "300", "500")) +
                       LwPolyline(source, true,
                                  {" 10", "0", " 20", "0", " 10", "200", " 20", "0", " 10", "200",
                                   " 20", "100", " 10", "0", " 20", "100"}) +
                       LwPolyline(source, false,
                                  {" 10", "0", " 20", "-10", " 10", "50", " 20", "-10", " 10", "50",
                                   " 20", "-60"})));
  std::vector<std::string> args = {"in.dxf", "out.dxf"};
  args.insert(args.end(), c.mapping.begin(), c.mapping.end());
  RunResult run = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  LayerContent expected;
  if (c.closedAsArea) {
    expected.areas.push_back({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
  } else {
    expected.segments = {{0, 0, 200, 0}, {200, 0, 200, 100}, {200, 100, 0, 100}, {0, 100, 0, 0}};
  }
  if (c.openKept) {
    expected.segments.push_back({0, -10, 50, -10});
    expected.segments.push_back({50, -10, 50, -60});
  }
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), c.key), expected) << run.out;
  EXPECT_EQ(
      run.out.find(
          "Warning: skipped 1 open lines on a layer read only as areas (--join makes areas of "
          "segments that meet end to end)\n") != std::string::npos,
      !c.openKept)
      << run.out;
}

const std::vector<std::string> Map(std::string key) {
  return {"--layer", "S=" + key};
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KindRuleTest,
    testing::Values(KindCase{"Apron4", Map("4"), "4", true, true},
                    KindCase{"SecondApron1", Map("1"), "1", true, true},
                    KindCase{"Surface2", Map("2"), "2", true, false},
                    KindCase{"Taxiline5", Map("5"), "5", false, true},
                    KindCase{"NightLine7", Map("7"), "7", false, true},
                    KindCase{"Road3", Map("3"), "3", false, true},
                    KindCase{"UnmappedRoad3", {}, "3", false, true},
                    KindCase{"UnmappedSurface2", {}, "2", true, false},
                    KindCase{"UnmappedOther", {}, "APRONS", true, true},
                    KindCase{"OtherMapped", Map("EDGE"), "EDGE", true, true},
                    KindCase{"Apron4AsLines", Map("4:lines"), "4", false, true},
                    KindCase{"Apron4AsAreas", Map("4:areas"), "4", true, false},
                    KindCase{"Road3AsAreas", Map("3:areas"), "3", true, false},
                    KindCase{"Surface2AsLines", Map("2:lines"), "2", false, true}),
    [](const testing::TestParamInfo<KindCase>& param) { return std::string(param.param.label); });

// An arc's first point comes twice from GDAL; a LINE of a few centimetres
// rounds to nothing.
TEST(ShapeWriter, PointsThatRoundAlikeAreWrittenOnce) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"),
             LfDrawing(LwPolyline("4", false,
                                  {" 10", "600", " 20", "150", " 10", "700", " 20", "150", " 42",
                                   "1", " 10", "720", " 20", "150", " 10", "800", " 20", "150"}) +
                       LineOn("1", "1100", "200", "1100.2", "200.3") +
                       LineOn("1", "1100", "200", "1200", "200")));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--arc-step", "45"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  LayerContent markings = ReadBack(dir.File("out.dxf"), "4");
  ASSERT_GE(markings.segments.size(), 4u);
  for (const RoundedSegment& s : markings.segments) {
    EXPECT_FALSE(s[0] == s[2] && s[1] == s[3]) << s[0] << "," << s[1];
  }
  EXPECT_EQ(markings.segments.front(), (RoundedSegment{600, 150, 700, 150}));
  EXPECT_EQ(markings.segments.back(), (RoundedSegment{720, 150, 800, 150}));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), (LayerContent{{}, {{1100, 200, 1200, 200}}}));
  EXPECT_NE(run.out.find("Skipped: 2 pieces of zero length after rounding\n"), std::string::npos)
      << run.out;
}

// Four single segments of an outline, one drawn backwards, and a taxiway of two.
const std::string kSegmentOutline =
    LineOn("4", "0", "0", "100", "0") + LineOn("4", "100", "0", "100", "60") +
    LineOn("4", "0", "60", "100", "60") + LineOn("4", "0", "60", "0", "0") +
    LineOn("1", "0", "-20", "50", "-20") + LineOn("1", "50", "-20", "90", "-30");

TEST(ShapeWriter, JoinMakesSegmentsThatCloseAnArea) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawing(kSegmentOutline));
  RunResult plain = RunPrepdxf({"in.dxf", "plain.dxf"}, dir.path().string());
  RunResult joined = RunPrepdxf({"in.dxf", "out.dxf", "--join"}, dir.path().string());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(joined.exitCode, 0) << joined.err;
  EXPECT_EQ(ReadBack(dir.File("plain.dxf"), "4").segments.size(), 4u);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"),
            (LayerContent{{{{0, 0}, {100, 0}, {100, 60}, {0, 60}}}, {}}));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
            (LayerContent{{}, {{0, -20, 50, -20}, {50, -20, 90, -30}}}));
  EXPECT_NE(joined.out.find("Written to out.dxf: 1 areas, 2 lines\n"), std::string::npos)
      << joined.out;
}

// A circle of radius 100 at a 90-degree step has pieces of 141 m; the limit
// of 20 m makes 32 pieces of 19.6 m, the closing one too, all on the circle.
TEST(ShapeWriter, MaxSegmentCutsArcsIntoShorterPieces) {
  ScratchDir dir;
  WriteBytes(
      dir.File("in.dxf"),
      LfDrawing(LfLines({"  0", "CIRCLE", "  8", "3", " 10", "0", " 20", "0", " 40", "100"})));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--arc-step", "90", "--max-segment", "20"},
                             dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  LayerContent back = ReadBack(dir.File("out.dxf"), "3");
  EXPECT_EQ(back.segments.size(), 32u);
  for (const RoundedSegment& s : back.segments) {
    EXPECT_LE(std::hypot(s[2] - s[0], s[3] - s[1]), 20 + 1.5) << s[0] << "," << s[1];
    EXPECT_NEAR(std::hypot(s[0], s[1]), 100, 1);
  }
  RunResult coarse = RunPrepdxf({"in.dxf", "coarse.dxf", "--arc-step", "90"}, dir.path().string());
  EXPECT_EQ(ReadBack(dir.File("coarse.dxf"), "3").segments.size(), 4u);
}

}  // namespace
