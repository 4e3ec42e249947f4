// Map data through the whole program: the synthetic airport to runvane and
// tarnook input and a CFG, in XML and PBF, with the origin from its
// aerodrome or given, --all, --tag rows, loops and a runway without a width
// where no aerodrome is mapped, and the CFG that is never overwritten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_run.h"

namespace {

using namespace prepdxf_test;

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

TEST(MapRuns, AirportToRunvaneInOneCommand) {
  ScratchDir dir;
  RunResult prep =
      RunPrepdxf({kAirport, "airport.dxf", "--map", "airport", "--write-cfg", "airport.cfg"},
                 dir.path().string());
  ASSERT_EQ(prep.exitCode, 0) << prep.out << prep.err;
  EXPECT_EQ(
      prep.out,
      Lines({"Reading " + kAirport,
             "Kept for the end of the read: 12 features, 43 points (under 0.1 MB)",
             "Aerodromes: 1 (1 area)",
             "Origin: 47 0 18.00 N, 8 0 36.00 E (47.005, 8.01), the centre of the aerodrome "
             "Synthetic Field (w100), the only aerodrome",
             "Bound: the area of Synthetic Field (w100); roads within 250 m of it",
             "Units: metres around the origin (projected from the coordinate reference)",
             "Runway 09/27: 1217 m long, 45 m wide (its width tag)",
             "aeroway=apron (area) -> key 4, areas: 2 areas taken, written as 3 areas and 0 "
             "lines",
             "aeroway=taxiway (area) -> key 1, areas: 1 area taken, written as 1 area and 0 lines",
             "aeroway=runway (line) paved to its width -> key 2, areas: 1 way taken, written as 1 "
             "area and 0 lines",
             "aeroway=taxiway (line) -> key 1, lines: 1 way taken, written as 0 areas and 2 lines",
             "aeroway=taxilane (line) -> key 1, lines: 1 way taken, written as 0 areas and 1 line",
             "aeroway=holding_position (line) -> key 4, lines: 1 way taken, written as 0 areas "
             "and 1 line",
             "aeroway=stopway (line) -> key 4, lines: 1 way taken, written as 0 areas and 1 line",
             "highway=* (line) near an aerodrome -> key 3, lines: 1 way taken, written as 0 areas "
             "and 1 line",
             "highway=service (line) -> key 3, lines: 1 way taken, 1 left out, written as 0 areas "
             "and 2 lines",
             "Map features taken: 10",
             "Not in the map table: 2 features",
             "Layer 1: 1 areas, 3 lines",
             "Layer 2: 1 areas, 0 lines",
             "Layer 4: 3 areas, 2 lines",
             "Layer 3: 0 areas, 3 lines",
             "Note: a hole is written as its own area (1 holes)",
             "Written to airport.dxf: 5 areas, 8 lines",
             "CFG written to airport.cfg; translate with: runvane airport.cfg"},
            "\n"));
  EXPECT_EQ(ReadBytes(dir.File("airport.cfg")), kAirportCfg);

  RunResult run = RunProgram(RUNVANE_BINARY, {"airport.cfg"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // No keyword was missing, so runvane warned of none.
  EXPECT_EQ(run.out.find("not found in CFG"), std::string::npos) << run.out;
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
  const RoundedPoint corner = LocalPosition(47.005, 8.01, 47.002, 8.004);
  EXPECT_EQ(corner, RoundedPoint(-456, -333));
  EXPECT_NE(sca.find(ScasmVertex(corner, 1)), std::string::npos) << sca.substr(0, 3000);
  EXPECT_NE(sca.find("47:0:18.00 8:0:36.00 E= 432"), std::string::npos);
  for (const char* output : {"airport.sm", "airport.bgc"}) {
    EXPECT_TRUE(FileExists(dir.File(output))) << output;
  }
  // tarnook takes the same drawing: the five areas of keys 4, 1 and 2.
  WriteBytes(dir.File("tarnook.cfg"), Lines({"INPUT airport.dxf", "AIRPORTOUT airport.apt"}));
  RunResult airport = RunProgram(TARNOOK_BINARY, {"tarnook.cfg"}, dir.path().string());
  ASSERT_EQ(airport.exitCode, 0) << airport.out << airport.err;
  const std::string apt = ReadBytes(dir.File("airport.apt"));
  EXPECT_NE(apt.find("Polygone 5\r\n"), std::string::npos);
  EXPECT_EQ(apt.find("Polygone 6\r\n"), std::string::npos);
  EXPECT_NE(apt.find("-point = 1 -456 -333\r\n"), std::string::npos);
}

TEST(MapRuns, GivenOriginAndAll) {
  ScratchDir dir;
  RunResult centre = RunPrepdxf({kAirport, "centre.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(centre.exitCode, 0) << centre.err;
  // The aerodrome's centre given by hand gives the same drawing.
  RunResult given = RunPrepdxf(
      {kAirport, "given.dxf", "--map", "airport", "--origin", "47.005,8.01"}, dir.path().string());
  ASSERT_EQ(given.exitCode, 0) << given.err;
  EXPECT_NE(given.out.find("\nOrigin: 47 0 18.00 N, 8 0 36.00 E (47.005, 8.01)\n"),
            std::string::npos)
      << given.out;
  EXPECT_EQ(ReadBytes(dir.File("given.dxf")), ReadBytes(dir.File("centre.dxf")));
  // --all keeps the service road outside, not the other highways' bound.
  RunResult all =
      RunPrepdxf({kAirport, "all.dxf", "--map", "airport", "--all"}, dir.path().string());
  ASSERT_EQ(all.exitCode, 0) << all.err;
  EXPECT_NE(all.out.find("Layer 3: 0 areas, 4 lines\n"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("left out"), std::string::npos) << all.out;
  const LayerContent roads = ReadBack(dir.File("all.dxf"), "3");
  const RoundedPoint from = LocalPosition(47.005, 8.01, 47.001, 8.030);
  const RoundedPoint to = LocalPosition(47.005, 8.01, 47.001, 8.032);
  EXPECT_EQ(roads.segments.back(), (RoundedSegment{from.first, from.second, to.first, to.second}));
}

TEST(MapRuns, PbfGivesTheSameDrawing) {
  ScratchDir dir;
  RunResult xml = RunPrepdxf({kAirport, "xml.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(xml.exitCode, 0) << xml.err;
  RunResult pbf =
      RunPrepdxf({kAirport + ".pbf", "pbf.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(pbf.exitCode, 0) << pbf.err;
  EXPECT_EQ(ReadBytes(dir.File("pbf.dxf")), ReadBytes(dir.File("xml.dxf")));
}

TEST(MapRuns, TagRowsOverride) {
  ScratchDir dir;
  RunResult run = RunPrepdxf({kAirport, "out.dxf", "--map", "airport", "--tag", "aeroway=apron=2",
                              "--tag", "building=*=4", "--tag", "aeroway=taxiway=5"},
                             dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "2").areas.size(), 4u);
  // The hangar; the taxiway area is written on 5 as its four edges, with
  // the two taxiway segments of the line.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4").areas.size(), 1u);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "5").segments.size(), 4u + 2u);
  EXPECT_NE(run.out.find("Not in the map table: 1 feature\n"), std::string::npos) << run.out;
}

// A map of its own: a closed taxiway way (a loop, no area=yes), a runway
// line without a width and a track, and no aerodrome.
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

// Without an aerodrome the origin bounds what is kept as a point aerodrome
// would; the runway without a width arrives as wide as its length says.
TEST(MapRuns, ClosedTaxiwayStaysLinesAndRunwayWithoutWidthArrives) {
  ScratchDir dir;
  WriteBytes(dir.File("loop.osm"), kLoopMap);
  RunResult run = RunPrepdxf({"loop.osm", "out.dxf", "--map", "airport", "--origin", "10,20"},
                             dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\nNo aerodrome in loop.osm\nOrigin: 10 0 0.00 N, 20 0 0.00 E (10, 20)\n"
                         "Bound: the 2 runways, taxiways and aprons within 5 km of the origin, "
                         "grown by 250 m; roads within 250 m of that\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\nRunway way 11: 221 m long, 18 m wide (by its length, under 800 m)\n"),
            std::string::npos)
      << run.out;
  const RoundedPoint a = LocalPosition(10, 20, 10, 20);
  const RoundedPoint b = LocalPosition(10, 20, 10, 20.001);
  const RoundedPoint c = LocalPosition(10, 20, 10.001, 20.001);
  const RoundedPoint d = LocalPosition(10, 20, 10.002, 20);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
            (LayerContent{{},
                          {{a.first, a.second, b.first, b.second},
                           {b.first, b.second, c.first, c.second},
                           {c.first, c.second, a.first, a.second}}}));
  // The runway due north, 9 m to either side of its line.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "2"),
            (LayerContent{{{{-9, 0}, {-9, d.second}, {9, d.second}, {9, 0}}}, {}}));
  // The track comes within 250 m of the bound, so it is the field's.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "3").segments.size(), 1u);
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
  EXPECT_FALSE(FileExists(dir.File("airport.dxf")));

  RunResult forced = RunPrepdxf(
      {kAirport, "airport.dxf", "--map", "airport", "--write-cfg", "airport.cfg", "--force"},
      dir.path().string());
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_EQ(ReadBytes(dir.File("airport.cfg")), kAirportCfg);
}

}  // namespace
