// The drawing's unit scaled to metres, overrides, sources in degrees refused,
// coordinate references, and layers named by their field or their file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

const std::string kSquare =
    LfLines({"  0", "LWPOLYLINE", "  8", "4",     " 90", "4",      " 70", "1",
             " 10", "1000",       " 20", "2000",  " 10", "101000", " 20", "2000",
             " 10", "101000",     " 20", "52000", " 10", "1000",   " 20", "52000"});

struct UnitCase {
  const char* label;
  int insUnits;
  std::vector<std::string> options;
  RoundedArea area;
  const char* consoleLine;
};

class UnitTest : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitTest, ScaledToMetres) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawingIn(GetParam().insUnits, kSquare));
  std::vector<std::string> args = {"in.dxf", "out.dxf"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  RunResult run = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), (LayerContent{{GetParam().area}, {}}));
  EXPECT_NE(run.out.find(std::string(GetParam().consoleLine) + "\n"), std::string::npos) << run.out;
}

const RoundedArea kInMetres = {{1, 2}, {101, 2}, {101, 52}, {1, 52}};
const RoundedArea kUnscaled = {{1000, 2000}, {101000, 2000}, {101000, 52000}, {1000, 52000}};

INSTANTIATE_TEST_SUITE_P(
    Units, UnitTest,
    testing::Values(
        UnitCase{"Millimetres", 4, {}, kInMetres, "Units: millimetres, scaled to metres"},
        UnitCase{"Metres", 6, {}, kUnscaled, "Units: metres"},
        UnitCase{"Unitless", 0, {}, kUnscaled, "Units: none given, taken as metres"},
        UnitCase{"NoHeader", -1, {}, kUnscaled, "Units: none given, taken as metres"},
        UnitCase{"Decimetres",
                 14,
                 {},
                 {{100, 200}, {10100, 200}, {10100, 5200}, {100, 5200}},
                 "Units: decimetres, scaled to metres"},
        UnitCase{"UnitsOverride", 4, {"--units", "metres"}, kUnscaled, "Units: metres (--units)"},
        UnitCase{"ScaleOverride",
                 6,
                 {"--scale", "0.01"},
                 {{10, 20}, {1010, 20}, {1010, 520}, {10, 520}},
                 "Units: 0.01 metres per drawing unit (--scale)"}),
    [](const testing::TestParamInfo<UnitCase>& param) { return std::string(param.param.label); });

TEST(UnitChoice, ImperialDrawingWithoutUnitIsTakenAsMetresWithAWarning) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfLines({"  0", "SECTION", "  2", "HEADER", "  9", "$MEASUREMENT",
                                          " 70", "0", "  0", "ENDSEC"}) +
                                     LfDrawingIn(-1, kSquare));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), (LayerContent{{kUnscaled}, {}}));
  EXPECT_NE(run.out.find("Warning: the drawing is marked imperial but names no unit"),
            std::string::npos)
      << run.out;
}

// An apron in longitude and latitude: every corner would round to 9,47.
const std::string kDegreesGeoJson =
    R"({"type": "FeatureCollection", "features": [{"type": "Feature",)"
    R"( "properties": {"Layer": "APRON"}, "geometry": {"type": "Polygon", "coordinates":)"
    R"( [[[9.001, 47.001], [9.004, 47.001], [9.004, 47.003], [9.001, 47.003], [9.001, 47.001]]]}}]})";

TEST(UnitChoice, SourcesInDegreesAreRefused) {
  ScratchDir dir;
  WriteBytes(dir.File("apron.geojson"), kDegreesGeoJson);
  // The same corners in a DXF that names no unit.
  WriteBytes(
      dir.File("apron.dxf"),
      LfDrawingIn(-1, LfLines({"  0", "LWPOLYLINE", "  8",   "4",     " 90",    "3",     " 70",
                               "1",   " 10",        "9.001", " 20",   "47.001", " 10",   "9.004",
                               " 20", "47.001",     " 10",   "9.004", " 20",    "47.003"})));
  for (const char* in : {"apron.geojson", "apron.dxf"}) {
    SCOPED_TRACE(in);
    RunResult run = RunPrepdxf({in, "out.dxf"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(
        run.err.find(std::string("Error: ") + in + " is in longitude and latitude (degrees): "),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--units"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(dir.File("out.dxf")));
  }
  // Told otherwise, the run goes ahead; an apron smaller than a metre is lost
  // with a warning, which leaves nothing to translate.
  RunResult told = RunPrepdxf(
      {"apron.geojson", "out.dxf", "--units", "metres", "--layer", "APRON=4"}, dir.path().string());
  EXPECT_EQ(told.exitCode, 4) << told.err;
  EXPECT_NE(told.out.find("Warning: skipped 1 lines or rings with too few points"),
            std::string::npos)
      << told.out;
}

TEST(UnitChoice, HolesAreNotedAndReferenceInDegreesBeyondTheirRangeIsTakenAsMetres) {
  // GDAL gives a GeoJSON without "crs" the longitude and latitude reference.
  ScratchDir dir;
  RunResult run =
      RunPrepdxf({FIXTURES_DIR "/prepdxf/holes.geojson", "out.dxf", "--layer", "APRON=4"},
                 dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Note: a hole is written as its own area (1 holes)\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Warning: the coordinate reference says degrees, yet the coordinates "
                         "reach beyond longitude 180 or latitude 90: they are taken as metres"),
            std::string::npos)
      << run.out;
}

// Projected metres; the apron has a Layer field, the taxiway none.
const std::string kProjected =
    R"("crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::32632"}},)";
const std::string kApronFeatures =
    R"({"type": "FeatureCollection", )" + kProjected +
    R"( "features": [{"type": "Feature", "properties": {"Layer": "APRON"}, "geometry":)"
    R"( {"type": "Polygon", "coordinates": [[[500000, 5200000], [500100, 5200000],)"
    R"( [500100, 5200050], [500000, 5200000]]]}}]})";
const std::string kTaxiFeatures =
    R"({"type": "FeatureCollection", )" + kProjected +
    R"( "features": [{"type": "Feature", "properties": {"width": 20}, "geometry":)"
    R"( {"type": "LineString", "coordinates": [[500000, 5199900], [500300, 5199900]]}}]})";

TEST(UnitChoice, LayersAreNamedByTheirFieldElseByTheirFile) {
  ScratchDir dir;
  WriteBytes(dir.File("apron.geojson"), kApronFeatures);
  WriteBytes(dir.File("taxi.geojson"), kTaxiFeatures);
  const LayerContent apron{{{{500000, 5200000}, {500100, 5200000}, {500100, 5200050}}}, {}};
  const LayerContent taxiway{{}, {{500000, 5199900, 500300, 5199900}}};
  RunResult json =
      RunPrepdxf({"taxi.geojson", "out.dxf", "--layer", "taxi=1"}, dir.path().string());
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), taxiway);
  EXPECT_NE(json.out.find("Units: metre (coordinate reference)\n"), std::string::npos) << json.out;
  if (!FileExists("/usr/bin/ogr2ogr")) GTEST_SKIP() << "no ogr2ogr to write shapefiles";
  std::filesystem::create_directory(dir.File("site"));
  for (const char* name : {"apron", "taxi"}) {
    RunResult made = RunProgram("/usr/bin/ogr2ogr",
                                {"-f", "ESRI Shapefile", std::string("site/") + name + ".shp",
                                 std::string(name) + ".geojson"},
                                dir.path().string());
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  RunResult folder = RunPrepdxf({"site", "out.dxf", "--layer", "APRON=4", "--layer", "taxi=1"},
                                dir.path().string());
  ASSERT_EQ(folder.exitCode, 0) << folder.err;
  // Shapefiles turn outer rings clockwise.
  LayerContent back = ReadBack(dir.File("out.dxf"), "4");
  ASSERT_EQ(back.areas.size(), 1u);
  std::sort(back.areas[0].begin(), back.areas[0].end());
  EXPECT_EQ(back, apron);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), taxiway);
}

}  // namespace
