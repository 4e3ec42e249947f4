// Geographic and projected sources and the CFG: map fields south and west,
// the refusal without an origin, a projected shapefile, a drawing in metres,
// the refusals and the table listing.
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "map_run.h"

namespace {

using namespace prepdxf_test;

// Map features as GeoJSON fields, south and west: an aerodrome of
// 70.81..70.79 W, 33.51..33.49 S (its centre 33 30 0.00 S, 70 48 0.00 W) with
// a numeric elevation, and an apron inside.
const std::string kSouthWestMap = R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"aeroway": "aerodrome", "ele": 474, "name": "Sur"},
  "geometry": {"type": "Polygon", "coordinates": [[[-70.81, -33.51], [-70.79, -33.51],
   [-70.79, -33.49], [-70.81, -33.49], [-70.81, -33.51]]]}},
 {"type": "Feature", "properties": {"aeroway": "apron"},
  "geometry": {"type": "Polygon", "coordinates": [[[-70.8, -33.5], [-70.799, -33.5],
   [-70.799, -33.499], [-70.8, -33.5]]]}}
]})";

// Follows one map through both programs: prepdxf projects it and writes the drawing and the CFG,
// then runvane reads that CFG and writes the SCASM source. The origin is not given, so it must
// come from the aerodrome's outline: (-33.51 + -33.49) / 2 = -33.5 and (-70.81 + -70.79) / 2 =
// -70.8.
TEST(MapRuns, SouthWestFieldsToCfg) {
  ScratchDir dir;
  WriteBytes(dir.File("sur.geojson"), kSouthWestMap);
  RunResult prep =
      RunPrepdxf({"sur.geojson", "sur.dxf", "--map", "airport", "--write-cfg", "sur.cfg"},
                 dir.path().string());
  ASSERT_EQ(prep.exitCode, 0) << prep.err;
  EXPECT_NE(prep.out.find("\nOrigin: 33 30 0.00 S, 70 48 0.00 W (-33.5, -70.8), the centre of the "
                          "aerodrome Sur (f0), the only aerodrome\n"),
            std::string::npos)
      << prep.out;
  const std::string cfg = ReadBytes(dir.File("sur.cfg"));
  // The CFG holds degrees without a sign; the hemisphere stands in the SOUT and WEST lines. The
  // lines are searched as one block, so their order and the comments between them count as well.
  EXPECT_NE(cfg.find(Lines({"DEGLAT 33", "; Minutes of latitude", "MINLAT 30",
                            "; Seconds of latitude", "SECLAT 0.00", "; South of the equator",
                            "SOUT", "; Reference point (the drawing's 0,0): degrees of longitude",
                            "DEGLON 70", "; Minutes of longitude", "MINLON 48",
                            "; Seconds of longitude", "SECLON 0.00", "; West of Greenwich", "WEST",
                            "; Altitude of the scenery in metres, from the aerodrome's ele tag",
                            "HEIGHT 474"})),
            std::string::npos)
      << cfg;
  // Runs in the scratch folder, as the CFG names its files relative to it.
  RunResult run = RunProgram(RUNVANE_BINARY, {"sur.cfg"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(Processed(1, " apron type polygon(s)")), std::string::npos) << run.out;
  const std::string sca = ReadBytes(dir.File("sur.sca"));
  // Here the sign is back on the degrees, put together again from DEGLAT 33 and SOUT, and E=
  // carries the HEIGHT of the CFG.
  EXPECT_NE(sca.find("RefPoint( 7  :TagPoly 1  -33:30:0.00 -70:48:0.00 E= 474 V1= 0 )"),
            std::string::npos);
  // The apron's first corner lies on the origin and so becomes 0,0; its third, 0.001 degrees north
  // and east, must land where LocalPosition puts it.
  EXPECT_NE(sca.find(ScasmVertex({0, 0}, 1)), std::string::npos);
  EXPECT_NE(sca.find(ScasmVertex(LocalPosition(-33.5, -70.8, -33.499, -70.799), 3)),
            std::string::npos);
}

// The aerodrome's tags in their printable form: its name on the console, an
// ele tag that is no height in a comment of the CFG, so that neither can end
// a line, steer a terminal or reorder the text after it.
TEST(MapRuns, ElevationThatIsNoHeightGivesZero) {
  // One tag value in two forms: as it goes into the GeoJSON, and as the console and the CFG must
  // show it.
  struct TagCase {
    std::string json;  // the tag's value as the GeoJSON file writes it
    std::string shown;
  };
  // The raw strings keep their backslashes, so it is the JSON reader that turns \r\n into a line
  // break. The last value holds the bytes themselves, since JSON has no escape for a byte that is
  // not UTF-8. A printable letter such as the e with a grave accent passes unchanged.
  const std::vector<TagCase> cases = {
      {R"(12\r\nINPUT evil.dxf\u001b[2J)", R"(12\U+000D\U+000AINPUT evil.dxf\U+001B[2J)"},
      {R"(\u0001\u0007\t\u001a\u007f)", R"(\U+0001\U+0007\U+0009\U+001A\U+007F)"},
      {R"(\u0085\u009b2J m\u00e8tres)", "\\U+0085\\U+009B2J m\xC3\xA8tres"},
      {R"(\u202e\u2066432\u2069 m)", R"(\U+202E\U+2066432\U+2069 m)"},
      // Bytes that are not UTF-8: a C1 control of an 8-bit code page among them.
      {"4\x9b\xff\xe8", R"(4\x9B\xFF\xE8)"},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.shown);
    std::string map = kSouthWestMap;
    // The number 474 becomes a quoted string, 3 characters replaced; the name, 5 characters with
    // its quotes, gets the same value after "Sur ". One run thus tests both tags.
    map.replace(map.find("474"), 3, "\"" + c.json + "\"");
    map.replace(map.find("\"Sur\""), 5, "\"Sur " + c.json + "\"");
    ScratchDir dir;
    WriteBytes(dir.File("sur.geojson"), map);
    RunResult prep =
        RunPrepdxf({"sur.geojson", "sur.dxf", "--map", "airport", "--write-cfg", "sur.cfg"},
                   dir.path().string());
    ASSERT_EQ(prep.exitCode, 0) << prep.err;
    EXPECT_NE(prep.out.find("\nOrigin: 33 30 0.00 S, 70 48 0.00 W (-33.5, -70.8), the centre of "
                            "the aerodrome Sur " +
                            c.shown + " (f0), the only aerodrome\n"),
              std::string::npos)
        << prep.out;
    // A useless ele tag is only a warning: the exit code stays 0 and the CFG is written with a
    // height of 0.
    EXPECT_NE(prep.out.find("\nWarning: the aerodrome's ele tag \"" + c.shown +
                            "\" is no height (metres, or feet with ft, from -500 to 9000 m): "
                            "HEIGHT is 0 in sur.cfg\n"),
              std::string::npos)
        << prep.out;
    const std::string cfg = ReadBytes(dir.File("sur.cfg"));
    // The comment and HEIGHT 0 must be neighbouring lines. A line break let through from the first
    // value would split the comment and leave "INPUT evil.dxf" as a CFG line of its own.
    EXPECT_NE(cfg.find(Lines({"; The aerodrome's ele tag \"" + c.shown +
                                  "\" is no height (metres, or feet with ft, from -500 to 9000 "
                                  "m): altitude 0 until you set it",
                              "HEIGHT 0"})),
              std::string::npos)
        << cfg;
    // Shows that runvane reads past the comment with the odd characters in it, without a word on
    // its error output.
    RunResult run = RunProgram(RUNVANE_BINARY, {"sur.cfg"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
}

// The same file is run twice: refused without an origin, as degrees cannot be drawn as metres,
// then projected with one.
TEST(MapRuns, GeographicSourceNeedsAnOrigin) {
  ScratchDir dir;
  const std::string lonlat = kMapDir + "lonlat.geojson";
  RunResult refused = RunPrepdxf({lonlat, "out.dxf"}, dir.path().string());
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "Error: " + lonlat +
                             " is in longitude and latitude (degrees): give the drawing's 0,0 "
                             "with --origin LAT,LON to project it to metres; if the coordinates "
                             "are not degrees, say their unit with --units (for example --units "
                             "metres) or --scale\n");
  // The refusal must come before the drawing is created.
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));

  RunResult run = RunPrepdxf({lonlat, "out.dxf", "--origin", "46.5,9.5"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // LocalPosition takes the latitude and longitude of the origin, then those of the point, and
  // gives whole metres east and north. The first corner is the origin itself.
  const RoundedArea apron = {
      LocalPosition(46.5, 9.5, 46.5, 9.5), LocalPosition(46.5, 9.5, 46.5, 9.501),
      LocalPosition(46.5, 9.5, 46.501, 9.501), LocalPosition(46.5, 9.5, 46.501, 9.5)};
  // Ties the helper to fixed numbers, so that the expected values do not rest on its own
  // arithmetic alone: at 46.5 degrees north, 0.001 degrees are about 111 m northwards but only 77
  // m eastwards.
  EXPECT_EQ(apron[2], RoundedPoint(77, 111));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), (LayerContent{{apron}, {}}));
  // The line lies south of the origin, so its y values are negative.
  const RoundedPoint from = LocalPosition(46.5, 9.5, 46.499, 9.5);
  const RoundedPoint to = LocalPosition(46.5, 9.5, 46.499, 9.502);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
            (LayerContent{{}, {{from.first, from.second, to.first, to.second}}}));
}

TEST(MapRuns, ProjectedSourceGoesThroughGeographic) {
  // The shapefile's square, 100 m of UTM zone 32 N on its central meridian
  // (its ring clockwise, as shapefiles keep outer rings), with the origin at
  // its south-west corner.
  OGRSpatialReference utm;
  utm.importFromEPSG(32632);
  // Makes both systems take and give x before y, easting or longitude first. In its own axis order
  // WGS84 puts latitude first, and the two results below would be swapped.
  utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  std::unique_ptr<OGRCoordinateTransformation> toWgs84(
      OGRCreateCoordinateTransformation(&utm, &wgs84));
  // The factory gives null when it finds no way between the two systems, so this comes before the
  // first use.
  ASSERT_TRUE(toWgs84);
  // These start as the easting and northing of the corner; Transform overwrites them in place with
  // longitude and latitude.
  double lon = 500000;
  double lat = 5206000;
  ASSERT_TRUE(toWgs84->Transform(1, &lon, &lat));
  ScratchDir dir;
  const std::string shapefile = kMapDir + "projected.shp";
  char origin[64];
  // --origin takes latitude first, the reverse of the x, y order above. The program keeps the
  // origin to 0.01 arc-second, about 0.3 m of latitude, so the corners can shift by some 0.15 m
  // and still round to 0 and 100.
  std::snprintf(origin, sizeof origin, "%.9f,%.9f", lat, lon);
  RunResult run = RunPrepdxf({shapefile, "out.dxf", "--origin", origin}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The ring keeps its clockwise order and its starting corner on the way through longitude and
  // latitude.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"),
            (LayerContent{{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}, {}}));
  // Without an origin a projected source keeps its own metres.
  RunResult plain = RunPrepdxf({shapefile, "plain.dxf"}, dir.path().string());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  // The same corner that was transformed above, now neither projected nor moved.
  EXPECT_EQ(ReadBack(dir.File("plain.dxf"), "4").areas.at(0).at(0), RoundedPoint(500000, 5206000));
}

// For a drawing in metres the origin moves nothing; it only says where on the earth 0,0 lies,
// which the CFG needs.
TEST(MapRuns, DrawingInMetresKeepsItsCoordinatesUnderAnOrigin) {
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), LfDrawing(LfLines({"  0", "LINE", "  8", "1", " 10", "-20.5",
                                                      " 20", "7", " 11", "30", " 21", "7"})));
  RunResult run = RunPrepdxf(
      {"site.dxf", "site-out.dxf", "--origin", "-12.25,-45.5", "--write-cfg", "site.cfg"},
      dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(" has no spatial reference: its coordinates are taken as metres around "
                         "the origin\n"),
            std::string::npos)
      << run.out;
  // The half metre of -20.5 comes out as -20, not -21.
  EXPECT_EQ(ReadBack(dir.File("site-out.dxf"), "1"), (LayerContent{{}, {{-20, 7, 30, 7}}}));
  const std::string cfg = ReadBytes(dir.File("site.cfg"));
  // The .sca takes its name from the output drawing, site-out, not from the CFG, site.
  EXPECT_NE(cfg.find(Lines({"INPUT site-out.dxf", "; SCASM output", "OUTPUT site-out.sca"})),
            std::string::npos)
      << cfg;
  // -12.25 degrees are 12 degrees and 0.25 * 60 = 15 minutes, south.
  EXPECT_NE(
      cfg.find(Lines({"DEGLAT 12", "; Minutes of latitude", "MINLAT 15", "; Seconds of latitude",
                      "SECLAT 0.00", "; South of the equator", "SOUT"})),
      std::string::npos)
      << cfg;
  EXPECT_NE(
      cfg.find(Lines({"; No ele tag on the aerodrome: altitude 0 until you set it", "HEIGHT 0"})),
      std::string::npos)
      << cfg;
  RunResult runvane = RunProgram(RUNVANE_BINARY, {"site.cfg"}, dir.path().string());
  ASSERT_EQ(runvane.exitCode, 0) << runvane.out << runvane.err;
  EXPECT_NE(runvane.out.find(Processed(1, " taxyway(s)")), std::string::npos) << runvane.out;
  // The reference point has come through the CFG into the .bgc text, where letters give the
  // hemispheres.
  EXPECT_NE(ReadBytes(dir.File("site-out.bgc")).find("S12d15m0.00s W45d30m0.00s"),
            std::string::npos);
}

// A drawing carries no coordinate reference: coordinates that would pass for
// degrees are metres unless --units says degrees.
TEST(MapRuns, DrawingIsInDegreesOnlyWhenTold) {
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), LfDrawingIn(-1, LfLines({"  0", "LINE", "  8", "1", " 10", "5",
                                                            " 20", "7", " 11", "30", " 21", "7"})));
  // With no unit given and with metres given the result must be the same: an origin alone does not
  // turn 5,7 into degrees.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--origin", "47,8"},
        std::vector<std::string>{"--origin", "47,8", "--units", "m"}}) {
    std::vector<std::string> args = {"site.dxf", "out.dxf"};
    args.insert(args.end(), options.begin(), options.end());
    RunResult run = RunPrepdxf(args, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), (LayerContent{{}, {{5, 7, 30, 7}}}));
  }
  // The drawing's x is longitude and its y latitude, so its point 5,7 is the origin written 7,5.
  RunResult degrees = RunPrepdxf({"site.dxf", "out.dxf", "--units", "degrees", "--origin", "7,5"},
                                 dir.path().string());
  ASSERT_EQ(degrees.exitCode, 0) << degrees.err;
  EXPECT_NE(degrees.out.find("\nUnits: degrees (--units), projected to metres around the origin\n"),
            std::string::npos)
      << degrees.out;
  const RoundedPoint from = LocalPosition(7, 5, 7, 5);
  const RoundedPoint to = LocalPosition(7, 5, 7, 30);
  // Both ends lie on latitude 7, yet 25 degrees east of the origin the line's end is 74605 m
  // further north: a parallel does not stay level in the projection around the origin.
  EXPECT_EQ(to, RoundedPoint(2761041, 74605));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
            (LayerContent{{}, {{from.first, from.second, to.first, to.second}}}));
  // No longitude beyond 180 is taken round the earth once more.
  WriteBytes(dir.File("beyond.dxf"),
             LfDrawingIn(-1, LfLines({"  0", "LINE", "  8", "1", " 10", "5",    " 20", "7",
                                      " 11", "30",   " 21", "7", "  0", "LINE", "  8", "1",
                                      " 10", "175",  " 20", "7", " 11", "185",  " 21", "7"})));
  // The second line runs from longitude 175 to 185. Its end beyond 180 makes the whole line one
  // skipped piece, while the run goes on and succeeds.
  RunResult beyond = RunPrepdxf({"beyond.dxf", "out.dxf", "--units", "degrees", "--origin", "7,5"},
                                dir.path().string());
  ASSERT_EQ(beyond.exitCode, 0) << beyond.err;
  EXPECT_NE(beyond.out.find("\nWarning: skipped 1 pieces that could not be projected to the "
                            "origin\n"),
            std::string::npos)
      << beyond.out;
  // Only the first line arrives, at the same place as before; nothing of the skipped one is drawn
  // up to 180.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
            (LayerContent{{}, {{from.first, from.second, to.first, to.second}}}));
}

// A command line that must fail, with its exit code and a part of the message that tells this
// refusal from the others.
struct RefusalCase {
  const char* label;
  std::vector<std::string> args;
  int exitCode;
  const char* errorPart;
};

class MapRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(MapRefusalTest, ClearErrorNothingWritten) {
  ScratchDir dir;
  WriteBytes(dir.File("metres.dxf"), LfDrawing(LfLines({"  0", "LINE", "  8", "1", " 10", "0",
                                                        " 20", "0", " 11", "5", " 21", "0"})));
  // A copy, because the parameter is const and the word AIRPORT in it has to give way to the path
  // of the test map.
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    if (arg == "AIRPORT") arg = kAirport;
  }
  RunResult run = RunPrepdxf(args, dir.path().string());
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.out << run.err;
  EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
  // No refusal may leave half a result: when the CFG cannot be written, the drawing must be
  // missing too.
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
  EXPECT_FALSE(FileExists(dir.File("out.cfg")));
}

// Contradictory or incomplete options end with 1, a CFG path that cannot be used with 3. In
// OutputsOverOut the drawing itself is called out.sca, the very name the CFG would give to the
// SCASM output.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapRefusalTest,
    testing::Values(
        RefusalCase{"CfgWithoutOrigin",
                    {"metres.dxf", "out.dxf", "--write-cfg", "out.cfg"},
                    1,
                    "--write-cfg needs the reference point: metres.dxf is in metres, so give it "
                    "with --origin LAT,LON"},
        RefusalCase{"BadOrigin",
                    {"AIRPORT", "out.dxf", "--origin", "47.1;8"},
                    1,
                    "--origin needs LAT,LON in decimal degrees"},
        RefusalCase{"UnknownMap", {"AIRPORT", "out.dxf", "--map", "harbour"}, 1, "\"airport\""},
        RefusalCase{"DegreesWithoutOrigin",
                    {"metres.dxf", "out.dxf", "--units", "degrees"},
                    1,
                    "--units degrees needs --origin LAT,LON, the point that becomes the "
                    "drawing's 0,0"},
        RefusalCase{"DegreesAndScale",
                    {"metres.dxf", "out.dxf", "--units", "degrees", "--scale", "2"},
                    1,
                    "give --units or --scale, and only once"},
        RefusalCase{"TagWithoutMap",
                    {"AIRPORT", "out.dxf", "--tag", "a=b=4"},
                    1,
                    "--tag needs --map airport"},
        RefusalCase{"OutputsOverOut",
                    {"AIRPORT", "out.sca", "--map", "airport", "--write-cfg", "out.cfg"},
                    1,
                    "would be overwritten by its own .sca output"},
        RefusalCase{"CfgInMissingFolder",
                    {"metres.dxf", "out.dxf", "--origin", "47,8", "--write-cfg", "no/such/out.cfg"},
                    3,
                    "Error: cannot write no/such/out.cfg\n"},
        RefusalCase{"CfgIsOut",
                    {"AIRPORT", "out.dxf", "--map", "airport", "--write-cfg", "out.dxf"},
                    3,
                    "names IN or OUT"}),
    [](const testing::TestParamInfo<RefusalCase>& param) {
      // The label becomes part of the test's name, so it must be unique and hold only letters,
      // digits and underscores.
      return std::string(param.param.label);
    });

TEST(MapRuns, ListingShowsTheTable) {
  ScratchDir dir;
  // Without an input file the table alone is listed. Row order matters as the last fitting row
  // counts: highway=service stands after highway=*, so a service road is taken even far from an
  // aerodrome.
  RunResult table = RunPrepdxf({"--list-layers", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(
      table.out,
      Lines({"Map table airport: 14 rows; of the rows that take a feature, the last one "
             "counts",
             "aeroway=apron (area) -> key 4, areas", "area:aeroway=apron (area) -> key 4, areas",
             "aeroway=taxiway (area) -> key 1, areas", "aeroway=taxilane (area) -> key 1, areas",
             "area:aeroway=taxiway (area) -> key 1, areas", "aeroway=runway (area) -> key 2, areas",
             "area:aeroway=runway (area) -> key 2, areas",
             "aeroway=runway (line) paved to its width -> key 2, areas",
             "aeroway=taxiway (line) -> key 1, lines", "aeroway=taxilane (line) -> key 1, lines",
             "aeroway=holding_position (line) -> key 4, lines",
             "aeroway=stopway (line) -> key 4, lines",
             "highway=* (line) near an aerodrome -> key 3, lines",
             "highway=service (line) -> key 3, lines"},
            "\n"));
  // With an input file each row also tells how much it took, and features that fit no row are
  // counted apart.
  RunResult counted =
      RunPrepdxf({kAirport, "--list-layers", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(counted.exitCode, 0) << counted.err;
  EXPECT_NE(counted.out.find("aeroway=apron (area) -> key 4, areas: 2 areas taken\n"),
            std::string::npos)
      << counted.out;
  EXPECT_NE(counted.out.find("Not in the map table: 2 features\n"), std::string::npos);
  // The distance from the first entry to the end is the number of entries: listing leaves the
  // folder empty.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            0);
}

}  // namespace
