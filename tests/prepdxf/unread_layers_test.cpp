// Layers no translator reads: each is listed after the conversion with its
// counts and the option that gives it a key, and a run whose areas and lines
// all stay on such layers fails with exit 4, leaving OUT (and the CFG asked
// for) as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocked_run.h"

namespace {

using namespace prepdxf_test;

// An earlier result of prepdxf, which a run may replace.
const std::string kEarlier = EarlierOutput();

// A stand outline and its two lead-in lines on layer "two", a taxiway
// centreline on "Rollweg": a drawing whose layers are named by the user.
const std::string kUserLayers = LfDrawing(
    LfLines({"  0", "LWPOLYLINE", "  8", "two", " 90", "4",  " 70", "1",
             " 10", "0",          " 20", "0",   " 10", "40", " 20", "0",
             " 10", "40",         " 20", "30",  " 10", "0",  " 20", "30"}) +
    LfLines({"  0", "LINE", "  8", "two", " 10", "20", " 20", "30", " 11", "20", " 21", "60"}) +
    LfLines({"  0", "LINE", "  8", "two", " 10", "0", " 20", "15", " 11", "-30", " 21", "15"}) +
    LfLines(
        {"  0", "LINE", "  8", "Rollweg", " 10", "20", " 20", "60", " 11", "20", " 21", "400"}));

const std::string kReportStart = "Reading in.dxf\nUnits: metres\n";
const std::string kError =
    "Error: no area or line of in.dxf is on a layer the translators read; out.dxf is unchanged\n";

struct UnreadCase {
  const char* label;
  std::vector<std::string> options;
  int exitCode;
  std::string out;
  std::string err;
};

TEST(UnreadLayers, AreListedAndARunThatReachesNoKeyFails) {
  const UnreadCase cases[] = {
      {"no layer mapped",
       {},
       4,
       kReportStart + "Layer two: 1 areas, 2 lines\nLayer Rollweg: 0 areas, 1 lines\n"
                      "Warning: no translator reads these layers; give each its key with --layer "
                      "NAME=KEY (4, 1, 2, 5, 7, 3):\n"
                      "  two: 1 areas, 2 lines\n  Rollweg: 0 areas, 1 lines\n",
       kError},
      // A key no translator reads is taken with a warning, and listed.
      {"mapped to a key no translator reads",
       {"--layer", "Rollweg=9"},
       4,
       "Warning: --layer Rollweg=9: no translator reads layer \"9\"; the keys they read are 4, "
       "1, 2, 5, 7, 3\n" +
           kReportStart +
           "Layer two: 1 areas, 2 lines\nLayer 9: 0 areas, 1 lines\n"
           "Warning: no translator reads these layers; give each its key with --layer "
           "NAME=KEY (4, 1, 2, 5, 7, 3):\n"
           "  two: 1 areas, 2 lines\n  Rollweg (written as 9): 0 areas, 1 lines\n",
       kError},
      {"one layer mapped",
       {"--layer", "Rollweg=1"},
       0,
       kReportStart + "Layer two: 1 areas, 2 lines\nLayer 1: 0 areas, 1 lines\n"
                      "Warning: no translator reads these layers; give each its key with --layer "
                      "NAME=KEY (4, 1, 2, 5, 7, 3):\n"
                      "  two: 1 areas, 2 lines\n"
                      "Written to out.dxf: 1 areas, 3 lines\n",
       ""},
      {"every layer mapped",
       {"--layer", "Rollweg=1", "--layer", "two=4"},
       0,
       kReportStart + "Layer 4: 1 areas, 2 lines\nLayer 1: 0 areas, 1 lines\n"
                      "Written to out.dxf: 1 areas, 3 lines\n",
       ""},
  };
  for (const UnreadCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    WriteBytes(dir.File("in.dxf"), kUserLayers);
    WriteBytes(dir.File("out.dxf"), kEarlier);
    std::vector<std::string> args = {"in.dxf", "out.dxf"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RunResult run = RunPrepdxf(args, dir.path().string());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ReadBytes(dir.File("out.dxf")) == kEarlier, c.exitCode != 0);
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"in.dxf", "out.dxf"}));
  }
}

// Map data read without the map table lands on GDAL's layer names; the hint
// names --map airport, and the CFG asked for is not written either. So does
// an export of the map with its tags as fields.
TEST(UnreadLayers, MapDataWithoutTheTableHintsAtIt) {
  const std::string exported =
      R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties":)"
      R"( {"aeroway": "apron", "surface": "concrete"}, "geometry": {"type": "Polygon",)"
      R"( "coordinates": [[[-5.35, 36.15], [-5.349, 36.15], [-5.349, 36.151], [-5.35, 36.15]]]}}]})";
  struct MapCase {
    const char* label;
    std::string in;
    std::string listed;
  };
  const MapCase cases[] = {
      {"map extract", FIXTURES_DIR "/prepdxf/map/airport.osm",
       "  lines: 0 areas, 10 lines\n  multipolygons: 6 areas, 0 lines\n"},
      {"exported map", "apron.geojson", "  apron: 1 areas, 0 lines\n"},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    WriteBytes(dir.File("apron.geojson"), exported);
    RunResult run =
        RunPrepdxf({c.in, "out.dxf", "--origin", "36.15,-5.35", "--write-cfg", "new.cfg"},
                   dir.path().string());
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.out.find("Warning: no translator reads these layers; take map data by its tags "
                           "with --map airport, or give each its key with --layer NAME=KEY (4, "
                           "1, 2, 5, 7, 3):\n" +
                           c.listed),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("CFG written"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(" is on a layer the translators read; out.dxf is unchanged\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"apron.geojson"});
  }
}

}  // namespace
