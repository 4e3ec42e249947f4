// The drawing's unit scaled to metres, overrides, degrees by the kind of
// source, coordinate references, and layers named by their field or their
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

// A closed outline of 100000 by 50000 drawing units on layer 4. The corners are multiples of 1000,
// so factors of 0.001, 0.01 and 0.1 all give whole metres, and rounding in the output cannot hide
// a wrong factor.
const std::string kSquare =
    LfLines({"  0", "LWPOLYLINE", "  8", "4",     " 90", "4",      " 70", "1",
             " 10", "1000",       " 20", "2000",  " 10", "101000", " 20", "2000",
             " 10", "101000",     " 20", "52000", " 10", "1000",   " 20", "52000"});

// One drawing unit, or one override of it, with the area that kSquare must become and the line
// that must report the choice.
struct UnitCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold letters,
  // digits or underscores.
  const char* label;
  // Passed to LfDrawingIn as the drawing's unit. The cases use 4 for millimetres, 6 for metres and
  // 14 for decimetres; 0 and -1 both have to end up as metres.
  int insUnits;
  std::vector<std::string> options;
  RoundedArea area;
  // Compared together with the newline that follows it. "Units: metres" therefore does not match
  // "Units: metres (--units)", and a case can tell a unit taken from the header from one given as
  // an option.
  const char* consoleLine;
};

class UnitTest : public testing::TestWithParam<UnitCase> {};

// Runs kSquare through prepdxf under one unit and checks both the geometry and the report. A
// factor that is applied but reported wrongly fails, and so does the reverse.
TEST_P(UnitTest, ScaledToMetres) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawingIn(GetParam().insUnits, kSquare));
  std::vector<std::string> args = {"in.dxf", "out.dxf"};
  // The options follow the two file names, which are relative and resolve because the program runs
  // inside the scratch folder.
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  RunResult run = RunPrepdxf(args, dir.path().string());
  // Stops here on a failed run, so that the comparison below does not try to read an output that
  // may not exist.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The second, empty list is the layer's lines. The outline has to come back as a single area,
  // with no stray line beside it on layer 4.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), (LayerContent{{GetParam().area}, {}}));
  EXPECT_NE(run.out.find(std::string(GetParam().consoleLine) + "\n"), std::string::npos) << run.out;
}

// kSquare times 0.001: 1000,2000 becomes 1,2 and 101000,52000 becomes 101,52. The corners stand in
// the order in which the drawing gives them.
const RoundedArea kInMetres = {{1, 2}, {101, 2}, {101, 52}, {1, 52}};
const RoundedArea kUnscaled = {{1000, 2000}, {101000, 2000}, {101000, 52000}, {1000, 52000}};

// The two override cases carry a header that disagrees with the option, so they show which one
// wins. UnitsOverride has millimetres in the header yet stays unscaled; ScaleOverride has metres
// in the header, yet 1000 times 0.01 gives 10.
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

// The imperial mark alone must not bring in a factor for feet or inches: the corners come back as
// drawn, and the guess is announced by a warning.
TEST(UnitChoice, ImperialDrawingWithoutUnitIsTakenAsMetresWithAWarning) {
  ScratchDir dir;
  // LfDrawingIn takes a unit but no $MEASUREMENT, so the header section is written by hand and put
  // in front of the drawing. Its value 0 is what the run has to report as imperial.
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

// A heliport drawn in metres around its reference point: the final approach
// area (30 m square) and the taxi route, every coordinate within ±90.
const std::string kHeliport = LfLines(
    {"  0", "LWPOLYLINE", "  8", "4",   " 90", "4",  " 70", "1",   " 10", "-15", " 20", "-15",
     " 10", "15",         " 20", "-15", " 10", "15", " 20", "15",  " 10", "-15", " 20", "15",
     "  0", "LINE",       "  8", "1",   " 10", "0",  " 20", "-15", " 11", "0",   " 21", "-72"});
// The layer 4 content shared by the drawings and the GML. The GML ring repeats its first corner as
// a fifth point, which must not come back as an extra corner.
const RoundedArea kFato = {{-15, -15}, {15, -15}, {15, 15}, {-15, 15}};

// The same area in a source without any coordinate reference.
const std::string kGml =
    "<?xml version=\"1.0\"?>\n<ogr:FeatureCollection xmlns:ogr=\"http://ogr.maptools.org/\" "
    "xmlns:gml=\"http://www.opengis.net/gml\"><gml:featureMember><ogr:fato>"
    "<ogr:geometryProperty><gml:Polygon><gml:outerBoundaryIs><gml:LinearRing>"
    "<gml:coordinates>-15,-15 15,-15 15,15 -15,15 -15,-15</gml:coordinates></gml:LinearRing>"
    "</gml:outerBoundaryIs></gml:Polygon></ogr:geometryProperty></ogr:fato></gml:featureMember>"
    "</ogr:FeatureCollection>\n";

// The full text with its closing newline, since it is searched for as one piece. A change to the
// program's wording has to be made here too, or the cases that expect no note would pass without
// testing anything.
const char* const kDegreesNote =
    "Note: the coordinates all lie within longitude 180 and latitude 90; if they are longitude "
    "and latitude, --units degrees with --origin LAT,LON projects them to metres around that "
    "point\n";

// One input with its options, and what the run must say about its unit. A case can expect success
// or a particular failure.
struct SourceKindCase {
  const char* label;
  const char* in;
  std::vector<std::string> options;
  int exitCode;
  std::vector<std::string> lines;  // whole lines of stdout, or of stderr on failure
  // Checked in both directions. It is true where small coordinates come with no stated unit, even
  // under --origin, and false once a header, a reference or --units has settled the matter.
  bool noted;                      // the note on degrees
};

class SourceKindTest : public testing::TestWithParam<SourceKindCase> {};

// Degrees are what a coordinate reference says, or what --units says.
TEST_P(SourceKindTest, DegreesOnlyWhenSaid) {
  const SourceKindCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("heliport.dxf"), LfDrawingIn(-1, kHeliport));
  // The same geometry as heliport.dxf with metres named in the header, so a difference in the note
  // between the two can come from the header alone.
  WriteBytes(dir.File("named.dxf"), LfDrawingIn(6, kHeliport));
  WriteBytes(dir.File("heliport.gml"), kGml);
  WriteBytes(dir.File("apron.geojson"), kDegreesGeoJson);
  std::vector<std::string> args = {c.in, "out.dxf"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  RunResult run = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
  // A run that leaves nothing to translate (4) has still reported on stdout.
  const std::string& console = c.exitCode == 0 || c.exitCode == 4 ? run.out : run.err;
  for (const std::string& line : c.lines) {
    // The newline put before the console text lets the first line match as well, and the newlines
    // around the wanted text make it match whole lines instead of parts of longer ones.
    EXPECT_NE(("\n" + console).find("\n" + line + "\n"), std::string::npos) << console;
  }
  // Looks at stdout whatever the exit code, so a failing run that prints the note by mistake is
  // caught too.
  EXPECT_EQ(run.out.find(kDegreesNote) != std::string::npos, c.noted) << run.out;
  if (c.exitCode != 0) {
    // The scratch folder starts without an out.dxf, so one found here was left by the failed run.
    // This covers exit 4 as well, where the input was read but nothing was written.
    EXPECT_FALSE(FileExists(dir.File("out.dxf")));
  } else if (std::string(c.in) != "apron.geojson") {
    // The three heliport inputs hold the same area, so they share one expectation. Had the values
    // been projected as degrees, the corners would lie far from 15 metres.
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4").areas, std::vector<RoundedArea>{kFato});
  }
}

// --origin by itself does not turn a drawing into degrees: the values stay metres and a warning
// says so. The GML names its layer fato, so that case needs --layer fato=4 for its area to be
// found on layer 4. Degrees without an origin end with exit 1 when an option asks for them and
// with exit 2 when the source's reference does.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceKindTest,
    testing::Values(
        SourceKindCase{
            "DrawingWithoutUnit",
            "heliport.dxf",
            {},
            0,
            {"Units: none given, taken as metres", "Written to out.dxf: 1 areas, 1 lines"},
            true},
        SourceKindCase{"DrawingUnderAnOrigin",
                       "heliport.dxf",
                       {"--origin", "47.5,8.25"},
                       0,
                       {"Units: none given, taken as metres",
                        "Warning: layer entities has no spatial reference: its coordinates are "
                        "taken as metres around the origin"},
                       true},
        SourceKindCase{"DrawingNamingMetres", "named.dxf", {}, 0, {"Units: metres"}, false},
        SourceKindCase{"DrawingToldMetres",
                       "heliport.dxf",
                       {"--units", "m"},
                       0,
                       {"Units: metres (--units)"},
                       false},
        SourceKindCase{"NoReferenceAtAll",
                       "heliport.gml",
                       {"--layer", "fato=4"},
                       0,
                       {"Units: none given, taken as metres"},
                       true},
        SourceKindCase{"DrawingInDegreesNeedsAnOrigin",
                       "heliport.dxf",
                       {"--units", "degrees"},
                       1,
                       {"Error: --units degrees needs --origin LAT,LON, the point that becomes "
                        "the drawing's 0,0"},
                       false},
        SourceKindCase{"ReferenceInDegreesNeedsAnOrigin",
                       "apron.geojson",
                       {},
                       2,
                       {"Error: apron.geojson is in longitude and latitude (degrees): give the "
                        "drawing's 0,0 with --origin LAT,LON to project it to metres; if the "
                        "coordinates are not degrees, say their unit with --units (for example "
                        "--units metres) or --scale"},
                       false},
        // Told otherwise, the run goes ahead; an apron smaller than a metre is
        // lost, which leaves nothing to translate.
        SourceKindCase{"ReferenceInDegreesToldMetres",
                       "apron.geojson",
                       {"--units", "metres", "--layer", "APRON=4"},
                       4,
                       {"Warning: skipped 1 lines or rings with too few points"},
                       false}),
    [](const testing::TestParamInfo<SourceKindCase>& param) {
      return std::string(param.param.label);
    });

TEST(UnitChoice, HolesAreNotedAndReferenceInDegreesBeyondTheirRangeIsTakenAsMetres) {
  // GDAL gives a GeoJSON without "crs" the longitude and latitude reference.
  ScratchDir dir;
  // The fixture is read where it lies, and the output goes to the scratch folder. No --origin is
  // given, although apron.geojson with the same kind of reference is refused without one; here the
  // range of the coordinates decides otherwise.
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

// An apron outline and a taxiway drawn in metres, by a writer whose header
// template says millimetres; a 120 m stand line drawn in millimetres keeps
// its length.
const std::string kApronInMetres =
    LfLines({"  0", "LINE", "  8", "4", " 10", "0",  " 20", "0",  " 11", "40", " 21", "0",
             "  0", "LINE", "  8", "4", " 10", "40", " 20", "0",  " 11", "40", " 21", "30",
             "  0", "LINE", "  8", "4", " 10", "40", " 20", "30", " 11", "0",  " 21", "30",
             "  0", "LINE", "  8", "4", " 10", "0",  " 20", "30", " 11", "0",  " 21", "0",
             "  0", "LINE", "  8", "1", " 10", "20", " 20", "0",  " 11", "20", " 21", "-250"});
// Read in millimetres it runs from 0,-5 to 120,-5, so its ends stay apart after rounding and it
// counts as a piece that is kept.
const std::string kStandLine = LfLines(
    {"  0", "LINE", "  8", "4", " 10", "0", " 20", "-5000", " 11", "120000", " 21", "-5000"});

// GDAL names the unit of this projected reference "US survey foot".
const std::string kFeetGeoJson =
    R"({"type": "FeatureCollection", "crs": {"type": "name", "properties": {"name":)"
    R"( "urn:ogc:def:crs:EPSG::2263"}}, "features": [{"type": "Feature", "properties":)"
    R"( {"Layer": "4"}, "geometry": {"type": "LineString", "coordinates": [[1000000, 200000],)"
    R"( [1000001.5, 200000], [1000001.5, 200001]]}}]})";

// A drawing and the warning expected when its unit makes pieces shrink to a single point in whole
// metres.
struct CollapseCase {
  const char* label;
  std::string drawing;
  const char* in;
  std::vector<std::string> options;
  // Besides the unit and the share of lost pieces, the text says where the unit came from, the
  // header or the coordinate reference, so the cases check that as well.
  const char* warning;  // a whole line of stdout; empty: no warning of the kind
  int exitCode = 0;     // 4 where nothing is left to translate
};

class CollapseTest : public testing::TestWithParam<CollapseCase> {};

TEST_P(CollapseTest, TheUnitThatEmptiesTheDrawingIsNamed) {
  const CollapseCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File(c.in), c.drawing);
  std::vector<std::string> args = {c.in, "out.dxf"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  RunResult run = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
  // Both forms are ruled out because the warning is worded in two ways: "each of its 5 pieces
  // rounds" and "5 of its 6 pieces round". Neither phrase contains the other, so one search would
  // miss half.
  if (*c.warning == '\0') {
    EXPECT_EQ(run.out.find("round to nothing"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("rounds to nothing"), std::string::npos) << run.out;
  } else {
    // The leading newline is looked for in the output itself, so the warning has to come after
    // some other line.
    EXPECT_NE(run.out.find("\n" + std::string(c.warning) + "\n"), std::string::npos) << run.out;
  }
}

// In millimetres the longest piece of kApronInMetres ends at -250 times 0.001, or -0.25, which
// rounds to 0 like its start. In feet, 1000000 and 1000001.5 become about 304800.61 and 304801.07,
// both 304801. Losing 5 of 6 pieces warns, losing 1 of 3 does not. FewLost gets its short line by
// cutting from the last "  0" group code, which starts the final LINE, so that line must stay last
// in kApronInMetres.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollapseTest,
    testing::Values(
        CollapseCase{"Emptied",
                     LfDrawingIn(4, kApronInMetres),
                     "in.dxf",
                     {},
                     "Warning: the drawing gave no areas and no lines: read in millimetres, the "
                     "unit its header names, each of its 5 pieces rounds to nothing in whole "
                     "metres; if it is drawn in another unit, say so with --units (for example "
                     "--units metres)",
                     4},
        CollapseCase{"MostlyEmptied",
                     LfDrawingIn(4, kApronInMetres + kStandLine),
                     "in.dxf",
                     {},
                     "Warning: read in millimetres, the unit its header names, 5 of its 6 pieces "
                     "round to nothing in whole metres; if it is drawn in another unit, say so "
                     "with --units (for example --units metres)"},
        CollapseCase{"ByTheCoordinateReference",
                     kFeetGeoJson,
                     "in.geojson",
                     {},
                     "Warning: the drawing gave no areas and no lines: read in US survey foot, "
                     "the unit of its coordinate reference, each of its 2 pieces rounds to "
                     "nothing in whole metres; if it is drawn in another unit, say so with "
                     "--units (for example --units metres)",
                     4},
        CollapseCase{"ToldMetres", LfDrawingIn(4, kApronInMetres), "in.dxf", {"--units", "m"}, ""},
        // The scale is the user's, not the drawing's.
        CollapseCase{
            "ScaleGiven", LfDrawingIn(-1, kApronInMetres), "in.dxf", {"--scale", "0.001"}, "", 4},
        // One short taxiway lost beside two stand lines kept.
        CollapseCase{"FewLost",
                     LfDrawingIn(4, kStandLine + kStandLine +
                                        kApronInMetres.substr(kApronInMetres.rfind("  0\n"))),
                     "in.dxf",
                     {},
                     ""}),
    [](const testing::TestParamInfo<CollapseCase>& param) {
      return std::string(param.param.label);
    });

// Projected metres; the apron has a Layer field, the taxiway none.
const std::string kProjected =
    R"("crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::32632"}},)";
// Built from kProjected when the program starts, so it has to stay below it in this file: globals
// of one file are initialised from top to bottom.
const std::string kApronFeatures =
    R"({"type": "FeatureCollection", )" + kProjected +
    R"( "features": [{"type": "Feature", "properties": {"Layer": "APRON"}, "geometry":)"
    R"( {"type": "Polygon", "coordinates": [[[500000, 5200000], [500100, 5200000],)"
    R"( [500100, 5200050], [500000, 5200000]]]}}]})";
// The width property gives the feature a field that is not a layer name, so the name must fall
// back to the file's.
const std::string kTaxiFeatures =
    R"({"type": "FeatureCollection", )" + kProjected +
    R"( "features": [{"type": "Feature", "properties": {"width": 20}, "geometry":)"
    R"( {"type": "LineString", "coordinates": [[500000, 5199900], [500300, 5199900]]}}]})";

// Checks the naming twice: on a single GeoJSON without a Layer field, then on a folder of
// shapefiles where one layer has the field and the other does not.
TEST(UnitChoice, LayersAreNamedByTheirFieldElseByTheirFile) {
  ScratchDir dir;
  WriteBytes(dir.File("apron.geojson"), kApronFeatures);
  WriteBytes(dir.File("taxi.geojson"), kTaxiFeatures);
  // The corners are listed in ascending order, because the area read back is sorted before it is
  // compared with this.
  const LayerContent apron{{{{500000, 5200000}, {500100, 5200000}, {500100, 5200050}}}, {}};
  const LayerContent taxiway{{}, {{500000, 5199900, 500300, 5199900}}};
  RunResult json =
      RunPrepdxf({"taxi.geojson", "out.dxf", "--layer", "taxi=1"}, dir.path().string());
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), taxiway);
  EXPECT_NE(json.out.find("Units: metre (coordinate reference)\n"), std::string::npos) << json.out;
  // The GeoJSON half has already been checked by now, so a machine without the tool loses just the
  // shapefile half.
  if (!FileExists("/usr/bin/ogr2ogr")) GTEST_SKIP() << "no ogr2ogr to write shapefiles";
  std::filesystem::create_directory(dir.File("site"));
  for (const char* name : {"apron", "taxi"}) {
    // ogr2ogr takes the destination before the source. The file names matter, as the taxi layer
    // gets its name from taxi.shp.
    RunResult made = RunProgram("/usr/bin/ogr2ogr",
                                {"-f", "ESRI Shapefile", std::string("site/") + name + ".shp",
                                 std::string(name) + ".geojson"},
                                dir.path().string());
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  // APRON comes from the field and taxi from the file name, in one run. It writes to the same
  // out.dxf as the first run, which had no apron, so finding one below shows that the file was
  // replaced.
  RunResult folder = RunPrepdxf({"site", "out.dxf", "--layer", "APRON=4", "--layer", "taxi=1"},
                                dir.path().string());
  ASSERT_EQ(folder.exitCode, 0) << folder.err;
  // Shapefiles turn outer rings clockwise.
  LayerContent back = ReadBack(dir.File("out.dxf"), "4");
  // Must pass before areas[0] is touched, which would be out of bounds on an empty list.
  ASSERT_EQ(back.areas.size(), 1u);
  // Reversing a ring changes the order of its corners, so they are compared as a sorted set of
  // points; the direction of the ring is not checked.
  std::sort(back.areas[0].begin(), back.areas[0].end());
  EXPECT_EQ(back, apron);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), taxiway);
}

}  // namespace
