// Map data and geographic sources through the whole program: the synthetic
// airport to runvane input and a CFG, the origin, the refusal without one,
// projected sources, the table's rows and the CFG that is never overwritten.
#include <geodesic.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "prepdxf_run.h"
#include "text_helpers.h"

namespace {

using namespace prepdxf_test;

// FIXTURES_DIR comes from the build as a string literal. The cases hand these full input names to
// programs started in a scratch folder, where output names such as "out.dxf" are relative.
const std::string kMapDir = std::string(FIXTURES_DIR) + "/prepdxf/map/";
// Uses kMapDir, so it must stay below it: constants of one source file are initialised in the
// order they are written.
const std::string kAirport = kMapDir + "airport.osm";

// Local metres of a point as the projection centred on `origin` gives them:
// its geodesic distance and azimuth from the origin.
RoundedPoint LocalPosition(double originLat, double originLon, double lat, double lon) {
  // The ellipsoid is WGS84: semi-major axis 6378137 m, flattening 1/298.257223563. A sphere would
  // move the expected corners by whole metres once the distances grow, and the comparisons here
  // are exact after rounding.
  geod_geodesic geod{};
  geod_init(&geod, 6378137, 1 / 298.257223563);
  double metres = 0;
  double azimuth = 0;
  // The azimuth comes back in degrees, clockwise from north and as seen from the origin, which
  // must therefore be the first point. That is why east takes the sine and north the cosine below.
  // The azimuth at the far end is not needed, hence nullptr.
  geod_inverse(&geod, originLat, originLon, lat, lon, &metres, &azimuth, nullptr);
  constexpr double kRadians = 3.14159265358979323846 / 180;
  return {scenery::RoundCoordinate(metres * std::sin(azimuth * kRadians)),
          scenery::RoundCoordinate(metres * std::cos(azimuth * kRadians))};
}

std::string ScasmVertex(const RoundedPoint& p, int number) {
  // One vertex line as runvane writes it: x and y padded to ten characters, a constant 0 between
  // them, then the vertex number. For (-456, -333) and 1, six spaces stand before each figure. The
  // closing line break matters to the searches: without it, number 1 would also match 10 or 12.
  return std::string(scenery::PadLeft(scenery::IntToText(p.first), 10).view()) + "          0" +
         std::string(scenery::PadLeft(scenery::IntToText(p.second), 10).view()) + "  ; " +
         std::to_string(number) + "\r\n";
}

std::string Processed(int count, std::string_view words) {
  // The count may have at most seven characters. The padding is 7 minus its length in unsigned
  // arithmetic, so a longer figure would wrap to a huge size and std::string would throw. For 3 it
  // gives six spaces and the digit.
  std::string figure = std::to_string(count);
  return "Processed:" + std::string(7 - figure.size(), ' ') + figure + std::string(words) + "\n";
}

// The CFG for airport.dxf around 47 0 18.00 N, 8 0 36.00 E at 432 m.
const std::string kAirportCfg = Lines({
    "; runvane configuration for airport.dxf, written by prepdxf",
    "; File names are relative to the folder runvane is started in.",
    "; The drawing to translate",
    "INPUT airport.dxf",
    "; SCASM output",
    "OUTPUT airport.sca",
    "; Scenery Maker output",
    "SMOUTPUT airport.sm",
    "; BglComp output",
    "BGLCOMPOUTPUT airport.bgc",
    "; Reference point (the drawing's 0,0): degrees of latitude",
    "DEGLAT 47",
    "; Minutes of latitude",
    "MINLAT 0",
    "; Seconds of latitude",
    "SECLAT 18.00",
    "; Reference point (the drawing's 0,0): degrees of longitude",
    "DEGLON 8",
    "; Minutes of longitude",
    "MINLON 0",
    "; Seconds of longitude",
    "SECLON 36.00",
    "; Altitude of the scenery in metres, from the aerodrome's ele tag",
    "HEIGHT 432",
    "; Scale of the scenery",
    "SCALE 1",
    "; Rotation of the scenery in degrees",
    "ROTATION 0",
    "; Colour of the aprons (3: LightGrey)",
    "APRCOLOR 3",
    "; Colour of the second aprons (1: DarkGrey)",
    "APR2COLOR 1",
    "; Colour of the surfaces (2: Grey)",
    "SURCOLOR 2",
    "; Colour of the marking lines (4: White)",
    "LINCOLOR 4",
    "; Colour of the night dotted lines (15: NightWhite)",
    "NIGHTLINESCOLOR 15",
    "; Number of dots of the taxiway dotted lines",
    "TLDOTS 5",
    "; Colour of the taxiways (2: Grey)",
    "TAXYCOLOR 2",
    "; Width of the taxiways in metres",
    "TAXYWIDTH 20",
    "; Colour of the roads (1: DarkGrey)",
    "ROADCOLOR 1",
    "; Width of the roads in metres",
    "ROADWIDTH 10",
});

// The three programs run one after the other in one scratch folder and meet only through files:
// prepdxf writes the drawing and the CFG, runvane follows the CFG to its outputs, and tarnook then
// reads the same drawing. Each step asserts its exit code first, since the next would fail
// confusingly on missing files.
TEST(MapRuns, AirportToRunvaneInOneCommand) {
  ScratchDir dir;
  RunResult prep =
      RunPrepdxf({kAirport, "airport.dxf", "--map", "airport", "--write-cfg", "airport.cfg"},
                 dir.path().string());
  ASSERT_EQ(prep.exitCode, 0) << prep.out << prep.err;
  // The whole console text is compared, so an added or reordered line fails here. The layer rows
  // must add up to the total: 1 + 1 + 3 + 0 = 5 areas and 3 + 0 + 2 + 3 = 8 lines.
  EXPECT_EQ(
      prep.out,
      Lines({"Origin: 47 0 18.00 N, 8 0 36.00 E (47.005, 8.01), the centre of "
             "the aerodrome Synthetic Field",
             "Reading " + kAirport, "Map features taken: 10", "Not in the map table: 2 features",
             "Outside the aerodrome: 1 features (--all keeps them)", "Layer 1: 1 areas, 3 lines",
             "Layer 2: 1 areas, 0 lines", "Layer 4: 3 areas, 2 lines", "Layer 3: 0 areas, 3 lines",
             "Written to airport.dxf: 5 areas, 8 lines",
             "CFG written to airport.cfg; translate with: runvane airport.cfg"},
            "\n"));
  // Compared byte for byte, line ends included. The seconds come from the origin's fractions:
  // 0.005 degrees of latitude times 3600 is 18.00, and 0.01 degrees of longitude is 36.00, with
  // both minutes 0.
  EXPECT_EQ(ReadBytes(dir.File("airport.cfg")), kAirportCfg);

  RunResult run = RunProgram(RUNVANE_BINARY, {"airport.cfg"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // No keyword was missing, so runvane warned of none.
  EXPECT_EQ(run.out.find("not found in CFG"), std::string::npos) << run.out;
  // What is compared below lies between the Scasm heading's own line and the next heading. A
  // missing first heading makes substr throw, which the test framework reports as a failure. The
  // counts mirror prepdxf's layer rows: areas on keys 4, 1 and 2 give 3, 1 and 1 polygons, and
  // lines on keys 4, 1 and 3 give 2, 3 and 3.
  const std::string scasm = run.out.substr(run.out.find("Processing Scasm"));
  // Aprons: the plain one and the multipolygon with its hole; the taxiway
  // area; the runway widened; holding position and stopway as marking
  // lines; three taxiway segments; two service road and one footway segment.
  EXPECT_EQ(
      scasm.substr(scasm.find('\n') + 1, scasm.find("Processing Scenery") - scasm.find('\n') - 1),
      Processed(3, " apron type polygon(s)") + Processed(1, " aprons 2 type polygon(s)") +
          Processed(1, " surfaces type polygon(s)") + Processed(0, " taxiline(s)") +
          Processed(0, " night dotted line(s)") + Processed(2, " line(s)") +
          Processed(3, " taxyway(s)") + Processed(3, " road(s)"));
  // The south-west corner of the first apron, 8.004 E 47.002 N.
  const std::string sca = ReadBytes(dir.File("airport.sca"));
  // The corner lies 0.003 degrees south and 0.006 degrees west of the origin, so both local values
  // are negative.
  const RoundedPoint corner = LocalPosition(47.005, 8.01, 47.002, 8.004);
  // The literal metres hold the helper itself to known figures. Otherwise an error shared by
  // LocalPosition and the expected text built from it could go unnoticed.
  EXPECT_EQ(corner, RoundedPoint(-456, -333));
  EXPECT_NE(sca.find(ScasmVertex(corner, 1)), std::string::npos) << sca.substr(0, 3000);
  // The reference point and the altitude have to survive the way from the aerodrome's tags through
  // the CFG into runvane's output.
  EXPECT_NE(sca.find("47:0:18.00 8:0:36.00 E= 432"), std::string::npos);
  for (const char* output : {"airport.sm", "airport.bgc"}) {
    EXPECT_TRUE(FileExists(dir.File(output))) << output;
  }
  // tarnook takes the same drawing: the five areas of keys 4, 1 and 2.
  WriteBytes(dir.File("tarnook.cfg"), Lines({"INPUT airport.dxf", "AIRPORTOUT airport.apt"}));
  RunResult airport = RunProgram(TARNOOK_BINARY, {"tarnook.cfg"}, dir.path().string());
  ASSERT_EQ(airport.exitCode, 0) << airport.out << airport.err;
  const std::string apt = ReadBytes(dir.File("airport.apt"));
  // A fifth polygon and no sixth fixes the number at the five areas prepdxf reported. The line
  // break after the digit keeps "Polygone 5" from matching a longer number.
  EXPECT_NE(apt.find("Polygone 5\r\n"), std::string::npos);
  EXPECT_EQ(apt.find("Polygone 6\r\n"), std::string::npos);
  // The same south-west corner as in runvane's output, so both programs place the drawing alike.
  EXPECT_NE(apt.find("-point = 1 -456 -333\r\n"), std::string::npos);
}

// Three runs over one input: the first is the reference, the second must equal it, and the third
// must differ from it by the one service road outside the aerodrome.
TEST(MapRuns, GivenOriginAndAll) {
  ScratchDir dir;
  RunResult centre = RunPrepdxf({kAirport, "centre.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(centre.exitCode, 0) << centre.err;
  // The aerodrome's centre given by hand gives the same drawing.
  RunResult given = RunPrepdxf(
      {kAirport, "given.dxf", "--map", "airport", "--origin", "47.005,8.01"}, dir.path().string());
  ASSERT_EQ(given.exitCode, 0) << given.err;
  // rfind with position 0 matches at the very start of the text, so this asks that the output
  // begins with the origin line. The line ends after the brackets, because a given origin is not
  // described as an aerodrome's centre.
  EXPECT_EQ(given.out.rfind("Origin: 47 0 18.00 N, 8 0 36.00 E (47.005, 8.01)\n", 0), 0u)
      << given.out;
  EXPECT_EQ(ReadBytes(dir.File("given.dxf")), ReadBytes(dir.File("centre.dxf")));
  // --all keeps the service road outside, not the other highways' bound.
  RunResult all =
      RunPrepdxf({kAirport, "all.dxf", "--map", "airport", "--all"}, dir.path().string());
  ASSERT_EQ(all.exitCode, 0) << all.err;
  // Four lines where the run without --all has three. The extra one is the road whose ends are
  // worked out below, some 1.5 km east of the origin.
  EXPECT_NE(all.out.find("Layer 3: 0 areas, 4 lines\n"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("Outside the aerodrome"), std::string::npos) << all.out;
  const LayerContent roads = ReadBack(dir.File("all.dxf"), "3");
  const RoundedPoint from = LocalPosition(47.005, 8.01, 47.001, 8.030);
  const RoundedPoint to = LocalPosition(47.005, 8.01, 47.001, 8.032);
  // Takes the road to be the last segment on its layer, so a change in the order features are
  // written in shows up here too.
  EXPECT_EQ(roads.segments.back(), (RoundedSegment{from.first, from.second, to.first, to.second}));
}

// The fixture exists in two encodings, airport.osm and airport.osm.pbf. Equal bytes require that
// coordinates, feature order and the joining of areas do not depend on which one was read.
TEST(MapRuns, PbfGivesTheSameDrawing) {
  ScratchDir dir;
  RunResult xml = RunPrepdxf({kAirport, "xml.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(xml.exitCode, 0) << xml.err;
  RunResult pbf =
      RunPrepdxf({kAirport + ".pbf", "pbf.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(pbf.exitCode, 0) << pbf.err;
  EXPECT_EQ(ReadBytes(dir.File("pbf.dxf")), ReadBytes(dir.File("xml.dxf")));
}

// A row given with --tag wins over the built-in row for the same tag, "*" stands for whatever
// value the tag has, and a row that names no shape takes areas and lines alike.
TEST(MapRuns, TagRowsOverride) {
  ScratchDir dir;
  RunResult run = RunPrepdxf({kAirport, "out.dxf", "--map", "airport", "--tag", "aeroway=apron=2",
                              "--tag", "building=*=4", "--tag", "aeroway=taxiway=5"},
                             dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The runway's one area plus the three apron areas that key 4 had before. The aprons must have
  // left key 4, which the next check confirms by finding just the hangar there.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "2").areas.size(), 4u);
  // The hangar; the taxiway area is written on 5 as its four edges, with
  // the two taxiway segments of the line.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4").areas.size(), 1u);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "5").segments.size(), 4u + 2u);
  // One fewer than the two features of the plain run, since the building now has a row.
  EXPECT_NE(run.out.find("Not in the map table: 1 features\n"), std::string::npos) << run.out;
}

// A map of its own: a closed taxiway way (a loop, no area=yes), a runway
// line without a width and a track, inside no aerodrome.
const std::string kLoopMap =
    Lines({"<?xml version=\"1.0\"?>", "<osm version=\"0.6\">",
           "<node id=\"1\" lat=\"10.000\" lon=\"20.000\"/>",
           "<node id=\"2\" lat=\"10.000\" lon=\"20.001\"/>",
           "<node id=\"3\" lat=\"10.001\" lon=\"20.001\"/>",
           "<node id=\"4\" lat=\"10.002\" lon=\"20.000\"/>",
           "<way id=\"10\"><nd ref=\"1\"/><nd ref=\"2\"/><nd ref=\"3\"/><nd ref=\"1\"/>"
           "<tag k=\"aeroway\" v=\"taxiway\"/></way>",
           "<way id=\"11\"><nd ref=\"1\"/><nd ref=\"4\"/><tag k=\"aeroway\" v=\"runway\"/></way>",
           "<way id=\"12\"><nd ref=\"2\"/><nd ref=\"4\"/><tag k=\"highway\" v=\"track\"/></way>",
           "</osm>"},
          "\n");

// The origin has to be given because this map names no aerodrome. It is also node 1, so the
// expected positions start at 0,0.
TEST(MapRuns, ClosedTaxiwayStaysLinesAndRunwayNeedsWidth) {
  ScratchDir dir;
  WriteBytes(dir.File("loop.osm"), kLoopMap);
  RunResult run = RunPrepdxf({"loop.osm", "out.dxf", "--map", "airport", "--origin", "10,20"},
                             dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Without an aerodrome there is no boundary to test features against, so the aeroway rows apply
  // everywhere. Highways other than service roads are still left out, as the later check on the
  // track shows.
  EXPECT_NE(run.out.find("No aerodrome area: every feature of the map table is kept\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Warning: skipped 1 runway lines without a usable width tag\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Highways other than service roads away from the aerodrome: 1 (left "
                         "out)\n"),
            std::string::npos)
      << run.out;
  const RoundedPoint a = LocalPosition(10, 20, 10, 20);
  const RoundedPoint b = LocalPosition(10, 20, 10, 20.001);
  const RoundedPoint c = LocalPosition(10, 20, 10.001, 20.001);
  // The areas list is empty and the third segment returns to the first point: the closed way is
  // drawn as its outline and not filled.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
            (LayerContent{{},
                          {{a.first, a.second, b.first, b.second},
                           {b.first, b.second, c.first, c.second},
                           {c.first, c.second, a.first, a.second}}}));
  // The skipped runway leaves nothing behind on key 2, not even its centre line.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "2"), LayerContent{});
}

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

// Follows a negative latitude and longitude through every form they take: hemisphere letters on
// the console, unsigned degrees with a keyword in the CFG, and signed degrees in runvane's output.
TEST(MapRuns, SouthWestFieldsToCfg) {
  ScratchDir dir;
  WriteBytes(dir.File("sur.geojson"), kSouthWestMap);
  RunResult prep =
      RunPrepdxf({"sur.geojson", "sur.dxf", "--map", "airport", "--write-cfg", "sur.cfg"},
                 dir.path().string());
  ASSERT_EQ(prep.exitCode, 0) << prep.err;
  // The minus sign turns into S and W while the bracketed decimals keep it. The fraction 0.5 gives
  // 30 minutes and 0.8 gives 48.
  EXPECT_EQ(prep.out.rfind("Origin: 33 30 0.00 S, 70 48 0.00 W (-33.5, -70.8), the centre of the "
                           "aerodrome Sur\n",
                           0),
            0u)
      << prep.out;
  const std::string cfg = ReadBytes(dir.File("sur.cfg"));
  // One unbroken block, so the order counts as well: SOUT follows the latitude's seconds and WEST
  // the longitude's. The elevation is a JSON number here, not a string, and must still be taken as
  // the height.
  EXPECT_NE(cfg.find(Lines({"DEGLAT 33", "; Minutes of latitude", "MINLAT 30",
                            "; Seconds of latitude", "SECLAT 0.00", "; South of the equator",
                            "SOUT", "; Reference point (the drawing's 0,0): degrees of longitude",
                            "DEGLON 70", "; Minutes of longitude", "MINLON 48",
                            "; Seconds of longitude", "SECLON 0.00", "; West of Greenwich", "WEST",
                            "; Altitude of the scenery in metres, from the aerodrome's ele tag",
                            "HEIGHT 474"})),
            std::string::npos)
      << cfg;
  RunResult run = RunProgram(RUNVANE_BINARY, {"sur.cfg"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(Processed(1, " apron type polygon(s)")), std::string::npos) << run.out;
  const std::string sca = ReadBytes(dir.File("sur.sca"));
  // runvane has put the sign back on the degrees, which proves it read SOUT and WEST.
  EXPECT_NE(sca.find("RefPoint( 7  :TagPoly 1  -33:30:0.00 -70:48:0.00 E= 474 V1= 0 )"),
            std::string::npos);
  // The apron's first corner is the aerodrome's centre, so vertex 1 is exactly 0,0. Vertex 3 lies
  // 0.001 degrees north and east of it, about 93 m east and 111 m north.
  EXPECT_NE(sca.find(ScasmVertex({0, 0}, 1)), std::string::npos);
  EXPECT_NE(sca.find(ScasmVertex(LocalPosition(-33.5, -70.8, -33.499, -70.799), 3)),
            std::string::npos);
}

TEST(MapRuns, ElevationThatIsNoHeightGivesZero) {
  // The tag's text goes into a comment, its line break made harmless.
  std::string map = kSouthWestMap;
  // The replaced text is the elevation, the first 474 in the map. In the raw string the
  // backslashes stay as JSON escapes, so it is the JSON reader that turns them into a carriage
  // return, a line feed and an escape character. The added quotes make the value a string.
  map.replace(map.find("474"), 3, R"("12\r\nINPUT evil.dxf\u001b[2J")");
  ScratchDir dir;
  WriteBytes(dir.File("sur.geojson"), map);
  RunResult prep =
      RunPrepdxf({"sur.geojson", "sur.dxf", "--map", "airport", "--write-cfg", "sur.cfg"},
                 dir.path().string());
  ASSERT_EQ(prep.exitCode, 0) << prep.err;
  const std::string cfg = ReadBytes(dir.File("sur.cfg"));
  // Each of the three control characters becomes one question mark and the rest stays readable.
  // The leading 12 is not accepted as a height, because the text as a whole is no number.
  EXPECT_NE(cfg.find(Lines({"; The aerodrome's ele tag \"12??INPUT evil.dxf?[2J\" is no height in "
                            "metres: altitude 0 until you set it",
                            "HEIGHT 0"})),
            std::string::npos)
      << cfg;
  // Had the line break got through, the tag's second line would have stood in the CFG as an INPUT
  // keyword of its own.
  EXPECT_EQ(cfg.find("\r\nINPUT evil"), std::string::npos);
}

// Degrees cannot be drawn as metres without a reference point, and this source has no aerodrome to
// supply one. The first run must stop before creating the output; the second gives the origin and
// succeeds.
TEST(MapRuns, GeographicSourceNeedsAnOrigin) {
  ScratchDir dir;
  const std::string lonlat = kMapDir + "lonlat.geojson";
  RunResult refused = RunPrepdxf({lonlat, "out.dxf"}, dir.path().string());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "Error: " + lonlat +
                             " is in longitude and latitude and names no aerodrome: give the "
                             "drawing's 0,0 with --origin LAT,LON\n");
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));

  RunResult run = RunPrepdxf({lonlat, "out.dxf", "--origin", "46.5,9.5"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The ring starts at the origin and lists its four corners without repeating the first. At this
  // latitude 0.001 degrees is 77 m east and 111 m north, which the next check pins down.
  const RoundedArea apron = {
      LocalPosition(46.5, 9.5, 46.5, 9.5), LocalPosition(46.5, 9.5, 46.5, 9.501),
      LocalPosition(46.5, 9.5, 46.501, 9.501), LocalPosition(46.5, 9.5, 46.501, 9.5)};
  EXPECT_EQ(apron[2], RoundedPoint(77, 111));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), (LayerContent{{apron}, {}}));
  // This point is due south of the origin, so its x is 0 once rounded.
  const RoundedPoint from = LocalPosition(46.5, 9.5, 46.499, 9.5);
  const RoundedPoint to = LocalPosition(46.5, 9.5, 46.499, 9.502);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
            (LayerContent{{}, {{from.first, from.second, to.first, to.second}}}));
}

// The expected origin is computed with the same GDAL transformation classes rather than typed in,
// so the drawing's 0,0 falls on the square's corner to well below a metre.
TEST(MapRuns, ProjectedSourceGoesThroughGeographic) {
  // The shapefile's square, 100 m of UTM zone 32 N on its central meridian
  // (its ring clockwise, as shapefiles keep outer rings), with the origin at
  // its south-west corner.
  OGRSpatialReference utm;
  utm.importFromEPSG(32632);
  // Fixes the order as x before y, which for degrees means longitude before latitude. By default
  // GDAL 3 follows the authority's order, latitude first for WGS84, and the two values after the
  // transformation would be swapped.
  utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  std::unique_ptr<OGRCoordinateTransformation> toWgs84(
      OGRCreateCoordinateTransformation(&utm, &wgs84));
  ASSERT_TRUE(toWgs84);
  // Transform works in place: these hold the easting and northing before the call and the degrees
  // after it. Easting 500000 is the central meridian of a UTM zone.
  double lon = 500000;
  double lat = 5206000;
  ASSERT_TRUE(toWgs84->Transform(1, &lon, &lat));
  ScratchDir dir;
  const std::string shapefile = kMapDir + "projected.shp";
  char origin[64];
  // The option takes latitude first, the reverse of the transformation's order. Nine decimals
  // resolve about a tenth of a millimetre, so the printed text adds no visible rounding.
  std::snprintf(origin, sizeof origin, "%.9f,%.9f", lat, lon);
  RunResult run = RunPrepdxf({shapefile, "out.dxf", "--origin", origin}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The corners run clockwise from the south-west, as the shapefile has them. On the central
  // meridian the UTM scale is 0.9996, so 100 m of grid is 100.04 m on the ground and still rounds
  // to 100.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"),
            (LayerContent{{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}, {}}));
  // Without an origin a projected source keeps its own metres.
  RunResult plain = RunPrepdxf({shapefile, "plain.dxf"}, dir.path().string());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(ReadBack(dir.File("plain.dxf"), "4").areas.at(0).at(0), RoundedPoint(500000, 5206000));
}

TEST(MapRuns, WriteCfgNeverOverwritesWithoutForce) {
  ScratchDir dir;
  WriteBytes(dir.File("airport.cfg"), "mine\n");
  RunResult kept =
      RunPrepdxf({kAirport, "airport.dxf", "--map", "airport", "--write-cfg", "airport.cfg"},
                 dir.path().string());
  EXPECT_EQ(kept.exitCode, 3);
  EXPECT_EQ(kept.err, "Error: airport.cfg exists: prepdxf never overwrites it without --force\n");
  EXPECT_EQ(ReadBytes(dir.File("airport.cfg")), "mine\n");
  // The refusal comes before any writing: the drawing, which was free to be written, is missing as
  // well.
  EXPECT_FALSE(FileExists(dir.File("airport.dxf")));

  RunResult forced = RunPrepdxf(
      {kAirport, "airport.dxf", "--map", "airport", "--write-cfg", "airport.cfg", "--force"},
      dir.path().string());
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  // With --force the old text is replaced as a whole, and the result equals that of a first run.
  EXPECT_EQ(ReadBytes(dir.File("airport.cfg")), kAirportCfg);
}

// For a drawing without a spatial reference the origin serves the CFG alone; the coordinates are
// not projected.
TEST(MapRuns, DrawingInMetresKeepsItsCoordinatesUnderAnOrigin) {
  ScratchDir dir;
  // In DXF, group 8 is the layer, 10 and 20 the start, 11 and 21 the end: a line on layer 1 from
  // (-20.5, 7) to (30, 7).
  WriteBytes(dir.File("site.dxf"), LfDrawing(LfLines({"  0", "LINE", "  8", "1", " 10", "-20.5",
                                                      " 20", "7", " 11", "30", " 21", "7"})));
  // The origin's value begins with a minus sign, so it must be taken as the option's value and not
  // as another option.
  RunResult run = RunPrepdxf(
      {"site.dxf", "site-out.dxf", "--origin", "-12.25,-45.5", "--write-cfg", "site.cfg"},
      dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(" has no spatial reference: its coordinates are taken as metres around "
                         "the origin\n"),
            std::string::npos)
      << run.out;
  // The half metre in -20.5 comes back as -20, not -21.
  EXPECT_EQ(ReadBack(dir.File("site-out.dxf"), "1"), (LayerContent{{}, {{-20, 7, 30, 7}}}));
  const std::string cfg = ReadBytes(dir.File("site.cfg"));
  // The output names follow the drawing that was written, site-out, and neither the input's name
  // nor the CFG's.
  EXPECT_NE(cfg.find(Lines({"INPUT site-out.dxf", "; SCASM output", "OUTPUT site-out.sca"})),
            std::string::npos)
      << cfg;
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
  // -12.25 and -45.5 as degrees and minutes with hemisphere letters, 0.25 being 15 minutes and 0.5
  // being 30.
  EXPECT_NE(ReadBytes(dir.File("site-out.bgc")).find("S12d15m0.00s W45d30m0.00s"),
            std::string::npos);
}

// One command line that must be refused. The label becomes the test's name, "AIRPORT" among the
// arguments stands for the fixture's path, and errorPart needs to be just a piece of the error
// text.
struct RefusalCase {
  const char* label;
  std::vector<std::string> args;
  int exitCode;
  const char* errorPart;
};

class MapRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(MapRefusalTest, ClearErrorNothingWritten) {
  ScratchDir dir;
  // Written for every case, though just the one about a missing origin reads it: a plain drawing
  // in metres, which cannot supply a reference point itself.
  WriteBytes(dir.File("metres.dxf"), LfDrawing(LfLines({"  0", "LINE", "  8", "1", " 10", "0",
                                                        " 20", "0", " 11", "5", " 21", "0"})));
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    // Replaces whole arguments only, so a longer one that merely contains the word stays as it is.
    if (arg == "AIRPORT") arg = kAirport;
  }
  RunResult run = RunPrepdxf(args, dir.path().string());
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.out << run.err;
  EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
  EXPECT_FALSE(FileExists(dir.File("out.cfg")));
}

// In these cases exit code 1 answers options that are wrong or do not fit together, and 3 a CFG
// name that clashes with the input or output. In OutputsOverOut, runvane would derive out.sca from
// the drawing's name, and that is the drawing itself.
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
        RefusalCase{"TagWithoutMap",
                    {"AIRPORT", "out.dxf", "--tag", "a=b=4"},
                    1,
                    "--tag needs --map airport"},
        RefusalCase{"ForceWithoutCfg",
                    {"AIRPORT", "out.dxf", "--map", "airport", "--force"},
                    1,
                    "--force needs --write-cfg"},
        RefusalCase{"OutputsOverOut",
                    {"AIRPORT", "out.sca", "--map", "airport", "--write-cfg", "out.cfg"},
                    1,
                    "would be overwritten by its own .sca output"},
        RefusalCase{"CfgIsOut",
                    {"AIRPORT", "out.dxf", "--map", "airport", "--write-cfg", "out.dxf"},
                    3,
                    "names IN or OUT"}),
    [](const testing::TestParamInfo<RefusalCase>& param) {
      // Test names may hold letters, digits and underscores and must differ within the suite, so
      // new labels have to as well.
      return std::string(param.param.label);
    });

TEST(MapRuns, ListingShowsTheTable) {
  ScratchDir dir;
  RunResult table = RunPrepdxf({"--list-layers", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(table.exitCode, 0) << table.err;
  // The order of the rows is part of what is checked. A service road fits both highway rows and
  // takes the later one, which has no aerodrome condition.
  EXPECT_EQ(
      table.out,
      Lines({"Map table airport: 11 rows; of the rows that take a feature, the last one "
             "counts",
             "aeroway=apron (area) -> key 4, areas", "aeroway=taxiway (area) -> key 1, areas",
             "aeroway=taxilane (area) -> key 1, areas", "aeroway=runway (area) -> key 2, areas",
             "aeroway=runway (line) as wide as its width tag -> key 2, areas",
             "aeroway=taxiway (line) -> key 1, lines", "aeroway=taxilane (line) -> key 1, lines",
             "aeroway=holding_position (line) -> key 4, lines",
             "aeroway=stopway (line) -> key 4, lines",
             "highway=* (line) inside the aerodrome -> key 3, lines",
             "highway=service (line) -> key 3, lines"},
            "\n"));
  RunResult counted =
      RunPrepdxf({kAirport, "--list-layers", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(counted.exitCode, 0) << counted.err;
  // The listing counts features, not what they are written as: these two aprons become three areas
  // on key 4 in a full run.
  EXPECT_NE(counted.out.find("aeroway=apron (area) -> key 4, areas: 2 features\n"),
            std::string::npos)
      << counted.out;
  EXPECT_NE(counted.out.find("Not in the map table: 2 features\n"), std::string::npos);
  // Neither listing may leave a file behind. A default-constructed directory iterator is the end,
  // so the distance is the number of entries in the scratch folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            0);
}

}  // namespace
