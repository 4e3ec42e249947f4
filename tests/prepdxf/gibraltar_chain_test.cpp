// A real extract through the whole chain: the map of a small territory with
// its airport, as downloaded and as mappers often leave one (no width tags,
// the aerodrome a point), to runvane's and tarnook's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "derived_extract.h"
#include "input/gdal_session.h"
#include "map_run.h"

namespace {

using namespace prepdxf_test;

const std::string kGibraltar = std::string(CORPUS_DIR) + "/../mapdata/gibraltar.osm.pbf";

std::string LineStarting(const std::string& text, std::string_view prefix) {
  const std::size_t at = text.starts_with(prefix) ? 0 : text.find("\n" + std::string(prefix));
  if (at == std::string::npos) return "(none)";
  const std::size_t from = at == 0 ? 0 : at + 1;
  return text.substr(from, text.find('\n', from) - from);
}

struct RunwayEnds {
  double length = 0;
  double heading = 0;
};

// The runway from end to end: between the middles of the two westmost and
// the two eastmost corners of what paves it.
RunwayEnds Runway(const LayerContent& surfaces) {
  std::vector<RoundedPoint> corners;
  for (const RoundedArea& area : surfaces.areas)
    corners.insert(corners.end(), area.begin(), area.end());
  std::sort(corners.begin(), corners.end());
  if (corners.size() < 4) return {};
  const double westX = (corners[0].first + corners[1].first) / 2.0;
  const double westY = (corners[0].second + corners[1].second) / 2.0;
  const std::size_t n = corners.size();
  const double eastX = (corners[n - 1].first + corners[n - 2].first) / 2.0;
  const double eastY = (corners[n - 1].second + corners[n - 2].second) / 2.0;
  constexpr double kDegrees = 180 / 3.14159265358979323846;
  return {std::hypot(eastX - westX, eastY - westY),
          std::atan2(eastX - westX, eastY - westY) * kDegrees};
}

// Whether every road segment lies within `metres` of the origin, east and
// north.
bool RoadsWithin(const LayerContent& roads, int metres) {
  return std::all_of(roads.segments.begin(), roads.segments.end(), [&](const RoundedSegment& s) {
    return std::all_of(s.begin(), s.end(), [&](std::int32_t c) { return std::abs(c) <= metres; });
  });
}

class GibraltarChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(kGibraltar)) GTEST_SKIP() << "no " << kGibraltar;
  }

  // prepdxf on `in` with both CFGs, then runvane and tarnook on them.
  RunResult Chain(const std::string& in) {
    RunResult prep = RunPrepdxf({in, "lxgb.dxf", "--map", "airport", "--write-cfg", "lxgb.cfg",
                                 "--write-airport-cfg", "lxgb-tarnook.cfg"},
                                dir_.path().string());
    EXPECT_EQ(prep.exitCode, 0) << prep.out << prep.err;
    RunResult scenery = RunProgram(RUNVANE_BINARY, {"lxgb.cfg"}, dir_.path().string());
    EXPECT_EQ(scenery.exitCode, 0) << scenery.out << scenery.err;
    EXPECT_EQ(scenery.out.find("not found in CFG"), std::string::npos) << scenery.out;
    RunResult airport = RunProgram(TARNOOK_BINARY, {"lxgb-tarnook.cfg"}, dir_.path().string());
    EXPECT_EQ(airport.exitCode, 0) << airport.out << airport.err;
    for (const char* output : {"lxgb.sca", "lxgb.sm", "lxgb.bgc", "lxgb.apt"}) {
      EXPECT_TRUE(FileExists(dir_.File(output))) << output;
    }
    return prep;
  }

  // What every run of the airport gives, however it was mapped: the runway
  // of 1,812 m on 087.6 / 267.6, the four aprons, the taxiways, and roads
  // only near the airfield, not those of the town 4 km south.
  void ExpectTheAirport() {
    const RunwayEnds runway = Runway(ReadBack(dir_.File("lxgb.dxf"), "2"));
    EXPECT_NEAR(runway.length, 1812, 3);
    EXPECT_NEAR(runway.heading, 87.6, 0.15);
    EXPECT_EQ(ReadBack(dir_.File("lxgb.dxf"), "4").areas.size(), 4u);
    EXPECT_EQ(ReadBack(dir_.File("lxgb.dxf"), "1").segments.size(), 159u);
    const LayerContent roads = ReadBack(dir_.File("lxgb.dxf"), "3");
    EXPECT_GT(roads.segments.size(), 0u);
    EXPECT_TRUE(RoadsWithin(roads, 1700));
  }

  ScratchDir dir_;
};

TEST_F(GibraltarChainTest, AsDownloaded) {
  RunResult prep = Chain(kGibraltar);
  EXPECT_EQ(LineStarting(prep.out, "Aerodromes: "), "Aerodromes: 1 (1 area)");
  EXPECT_EQ(LineStarting(prep.out, "Runway "),
            "Runway 09-27 (4 ways): 1812 m long, 46 m wide (its width tag); 3 of its ways lie on "
            "its runway area, which paves them");
  // Crossings, signals and stops are points of the highway row's tags:
  // counted, not drawn, and not said to be outside the table.
  EXPECT_EQ(LineStarting(prep.out, "highway=* "),
            "highway=* (line) near an aerodrome -> key 3, lines: 177 ways taken, 858 left out, "
            "written as 0 areas and 1282 lines; 121 points skipped (a point has no shape to draw)");
  EXPECT_EQ(LineStarting(prep.out, "highway=service "),
            "highway=service (line) -> key 3, lines: 98 ways taken, 358 left out, written as 0 "
            "areas and 450 lines");
  ExpectTheAirport();
}

// Without its width tags and with its aerodrome a point, every runway still
// arrives and only the airport's features are kept.
TEST_F(GibraltarChainTest, WithoutWidthsAndAerodromeArea) {
  prepdxf::StartGdal(5);
  const std::string derived = dir_.File("gibraltar-as-a-point.osm");
  ASSERT_TRUE(WriteDerivedExtract(kGibraltar, derived));
  RunResult prep = Chain(derived);
  EXPECT_EQ(LineStarting(prep.out, "Aerodromes: "), "Aerodromes: 1 (1 point)");
  EXPECT_EQ(LineStarting(prep.out, "Bound: "),
            "Bound: the 34 runways, taxiways and aprons within 5 km of Gibraltar Airport (LXGB), "
            "grown by 250 m; roads within 250 m of that");
  EXPECT_EQ(LineStarting(prep.out, "Runway "),
            "Runway 09-27 (4 ways): 1812 m long, 45 m wide (by its length, 1800 m or more); 3 of "
            "its ways lie on its runway area, which paves them");
  EXPECT_EQ(prep.out.find("width tag"), std::string::npos) << prep.out;
  ExpectTheAirport();
}

}  // namespace
