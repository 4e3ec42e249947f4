// Arcs by the arc step, multi-part areas with holes, skipped kinds with their
// counts, coordinates the translators cannot take, and misreadable layer names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

// Feeds small drawings, mostly written out as DXF text, to prepdxf and compares what comes back
// with exact shapes. Each test writes its input to a scratch folder, runs the program there, and
// reads one layer of OUT by its key as closed areas and separate segments. Console text is checked
// beside the geometry, because whatever is skipped, closed or renamed must be reported as well as
// handled. An exit code is asserted before OUT is read, since a failed run may leave none.
const std::string kCircle =
    LfLines({"  0", "CIRCLE", "  8", "4", " 10", "0", " 20", "0", " 40", "100"});
// Same centre and radius as the circle, but open, running from 0 to 90 degrees, so it must come
// back as segments and not as an area.
const std::string kQuarterArc = LfLines(
    {"  0", "ARC", "  8", "4", " 10", "0", " 20", "0", " 40", "100", " 50", "0", " 51", "90"});

// One entity with one step, and the size of the result expected on layer 4.
struct ArcCase {
  const char* label;
  std::string entity;
  const char* step;
  std::size_t areaVertices;  // 0: no area
  std::size_t segments;
};

class ArcStepTest : public testing::TestWithParam<ArcCase> {};

// 360 degrees in 5-degree pieces are 72 corners, in 10-degree pieces 36; a
// quarter arc is 18 or 9 segments. Every corner lies on the radius.
TEST_P(ArcStepTest, PiecesFollowTheStep) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawing(GetParam().entity));
  std::vector<std::string> args = {"in.dxf", "out.dxf"};
  // The option is added only when the case holds a step; without it the program's own default
  // applies.
  if (*GetParam().step != '\0') args.insert(args.end(), {"--arc-step", GetParam().step});
  RunResult run = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  LayerContent back = ReadBack(dir.File("out.dxf"), "4");
  // The points read back are whole numbers, so they miss the radius slightly. The corner at 5
  // degrees, (99.62, 8.72), becomes (100, 9), which lies 100.40 from the centre. Rounding shifts a
  // point by at most about 0.71, hence the tolerance of 1.
  auto onCircle = [](std::int32_t x, std::int32_t y) {
    return std::abs(std::hypot(x, y) - 100) < 1;
  };
  if (GetParam().areaVertices > 0) {
    ASSERT_EQ(back.areas.size(), 1u);
    // The closing point is not repeated in an area, so the corner count equals the number of
    // pieces: 360 / 5 = 72.
    EXPECT_EQ(back.areas[0].size(), GetParam().areaVertices);
    for (const auto& [x, y] : back.areas[0]) EXPECT_TRUE(onCircle(x, y)) << x << " " << y;
  } else {
    EXPECT_TRUE(back.areas.empty());
  }
  EXPECT_EQ(back.segments.size(), GetParam().segments);
  // Both ends of each segment are tested, which also catches a piece that starts or ends off the
  // arc.
  for (const RoundedSegment& s : back.segments) {
    EXPECT_TRUE(onCircle(s[0], s[1]) && onCircle(s[2], s[3]));
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ArcStepTest,
                         testing::Values(ArcCase{"CircleDefault", kCircle, "", 72, 0},
                                         ArcCase{"CircleTen", kCircle, "10", 36, 0},
                                         ArcCase{"QuarterDefault", kQuarterArc, "", 0, 18},
                                         ArcCase{"QuarterTen", kQuarterArc, "10", 0, 9}),
                         [](const testing::TestParamInfo<ArcCase>& param) {
                           return std::string(param.param.label);
                         });

TEST(Kinds, HolesAndPartsAreAreasOfTheirOwn) {
  ScratchDir dir;
  RunResult run = RunPrepdxf(
      {FIXTURES_DIR "/prepdxf/holes.geojson", "out.dxf", "--layer", "APRON=4", "--layer", "EDGE=3"},
      dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The second outline, from (20,20) to (40,40), is the hole inside the first. It comes back as an
  // area beside the others, not cut out of its surroundings, so three areas are counted.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"),
            (LayerContent{{{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                           {{20, 20}, {20, 40}, {40, 40}, {40, 20}},
                           {{200, 0}, {250, 0}, {225, 30}}},
                          {}}));
  // The count of lines is a count of segments: the last two meet at (50,-20) and are still
  // reported separately, giving 3.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "3"),
            (LayerContent{{}, {{0, -10, 100, -10}, {0, -20, 50, -20}, {50, -20, 50, -30}}}));
  EXPECT_NE(run.out.find("Layer 4: 3 areas, 0 lines\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Layer 3: 0 areas, 3 lines\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Skipped: 1 points\n"), std::string::npos) << run.out;
}

// One point, two texts and one hatch, all on layer 4. The hatch has a single boundary path of four
// straight edges around a 10 by 10 square. Other tests reuse this text, so a change here alters
// their expected counts too.
const std::string kSkippedKinds =
    LfLines({"  0", "POINT", "  8", "4", " 10", "5", " 20", "5"}) +
    LfLines({"  0", "TEXT", "  8", "4", " 10", "1", " 20", "1", " 40", "2", "  1", "APRON"}) +
    LfLines({"  0", "TEXT", "  8", "4", " 10", "1", " 20", "9", " 40", "2", "  1", "STAND"}) +
    LfLines({"  0", "HATCH", "  8", "4",  " 10", "0",  " 20", "0", " 30", "0",  "  2", "SOLID",
             " 70", "1",     " 71", "0",  " 91", "1",  " 92", "1", " 93", "4",  " 72", "1",
             " 10", "0",     " 20", "0",  " 11", "10", " 21", "0", " 72", "1",  " 10", "10",
             " 20", "0",     " 11", "10", " 21", "10", " 72", "1", " 10", "10", " 20", "10",
             " 11", "0",     " 21", "10", " 72", "1",  " 10", "0", " 20", "10", " 11", "0",
             " 21", "0",     " 97", "0",  " 75", "1",  " 76", "1", " 98", "0"});

// With nothing left for the translators, the run fails and writes no OUT.
TEST(Kinds, SkippedKindsAreCounted) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawing(kSkippedKinds));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  // An empty result has its own exit code, and the skipped counts must still be printed so that
  // the user can see why nothing was left.
  ASSERT_EQ(run.exitCode, 4) << run.err;
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
  EXPECT_NE(run.out.find("Skipped: 1 points\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Skipped: 2 texts\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Skipped: 1 hatch fills\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Warning: the drawing gave no areas and no lines\n"), std::string::npos);
}

// The same drawing as in the test above; --hatch-areas alone turns the failing run into a
// successful one.
TEST(Kinds, HatchBoundaryIsAnAreaWhenAsked) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), LfDrawing(kSkippedKinds));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--hatch-areas"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  LayerContent back = ReadBack(dir.File("out.dxf"), "4");
  ASSERT_EQ(back.areas.size(), 1u);
  // The boundary's four edges share their end points, so they yield four corners and not eight.
  EXPECT_EQ(back.areas[0], (RoundedArea{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // A hatch that became an area must no longer be counted among the skipped kinds.
  EXPECT_EQ(run.out.find("hatch fills"), std::string::npos) << run.out;
}

// A SOLID or TRACE by its four corners, which it joins in the order 1-2-4-3;
// `marker` is what an R2000 writer puts before its corners.
std::string Solid(std::string_view entity, std::string_view layer, std::string_view marker,
                  std::string_view third, std::string_view fourth) {
  std::string text = LfLines({"  0", entity, "  8", layer});
  // Without a marker the entity has the older form that carries no class names; both forms must be
  // read.
  if (!marker.empty()) text += LfLines({"100", marker});
  // With third 0 and fourth 40 the corners are stored as (0,0), (40,0), (0,30), (40,30). Joined in
  // the order 1-2-4-3 they form a rectangle; joined as stored, the outline would cross itself.
  // Equal values for both put two corners on one point and make a triangle.
  return text + LfLines({" 10", "0", " 20", "0", " 11", "40", " 21", "0", " 12", third, " 22", "30",
                         " 13", fourth, " 23", "30"});
}

// The key names the layer to read back and must match the layer written inside the entity.
struct SolidCase {
  const char* label;
  std::string entity;
  const char* key;
  LayerContent expected;
};

// A solid is a filled shape of its own, not the fill of another: an area by
// the rule of the layer it is written on, never a skipped hatch fill.
TEST(Kinds, SolidsAreShapesByTheKindRule) {
  // Solids on layers 4, 1 and 2 return as areas, while the one on layer 5 returns as four
  // segments, the last closing the outline from (0,30) to (0,0). In the triangle the doubled
  // corner at (20,30) must appear once.
  const SolidCase cases[] = {
      {"R12 SOLID",
       Solid("SOLID", "4", "", "0", "40"),
       "4",
       {{{{0, 0}, {40, 0}, {40, 30}, {0, 30}}}, {}}},
      {"R2000 SOLID",
       Solid("SOLID", "1", "AcDbTrace", "0", "40"),
       "1",
       {{{{0, 0}, {40, 0}, {40, 30}, {0, 30}}}, {}}},
      {"triangle",
       Solid("SOLID", "2", "AcDbTrace", "20", "20"),
       "2",
       {{{{0, 0}, {40, 0}, {20, 30}}}, {}}},
      {"TRACE on a line layer",
       Solid("TRACE", "5", "", "0", "40"),
       "5",
       {{}, {{0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}}}},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    // The skipped kinds go in the same drawing so that a real hatch stands beside the solid. A
    // solid wrongly counted as a fill would raise the reported number to 2.
    WriteBytes(dir.File("in.dxf"), LfDrawing(c.entity + kSkippedKinds));
    RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), c.key), c.expected);
    // The hatch beside it (written without class markers) is still skipped.
    EXPECT_NE(run.out.find("Skipped: 1 hatch fills\n"), std::string::npos) << run.out;
  }
}

// A 3DFACE of a stand, 30 by 20 m at `x`, by its four corners.
std::string Face(int x) {
  const std::string left = std::to_string(x);
  const std::string right = std::to_string(x + 30);
  // Unlike a SOLID, a face lists its corners in the order they are joined: (x,0), (x+30,0),
  // (x+30,20), (x,20).
  return LfLines({"  0", "3DFACE", "  8", "4",  " 10", left, " 20", "0",   " 30", "0",
                  " 11", right,    " 21", "0",  " 31", "0",  " 12", right, " 22", "20",
                  " 32", "0",      " 13", left, " 23", "20", " 33", "0"});
}

// A complete source file, the options it needs, and the full console text and layer 4 content
// expected from it.
struct RingCase {
  const char* label;
  const char* file;
  std::string source;
  std::vector<std::string> options;
  std::string console;
  LayerContent apron;
};

// GDAL warns of every ring it is given without its closing point, of the
// faces it builds that way too, each time it reads them. The report says
// once, in its place, how many outlines reached the areas open.
TEST(Kinds, OutlinesLeftOpenAreClosedWithOneNote) {
  // The block holds one face at x = 0, which shows up in the drawing only through the inserts that
  // place it.
  const std::string blocks =
      LfLines({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "STAND", " 70",
               "0", " 10", "0", " 20", "0", " 30", "0"}) +
      Face(0) + LfLines({"  0", "ENDBLK", "  8", "0", "  0", "ENDSEC"});
  // The text stops after group code 10 on purpose. Whatever follows must begin with the x value,
  // which lets the same piece place the block at 200 and at 300.
  const std::string insert = LfLines({"  0", "INSERT", "  8", "0", "  2", "STAND", " 10"});
  const std::string drawing = LfDrawing(Face(100) + insert + LfLines({"200", " 20", "0"}) + insert +
                                        LfLines({"300", " 20", "0"}));
  // The BLOCKS section is spliced in just ahead of ENTITIES, where DXF expects it. If this marker
  // were not found, the second substr would throw and the test would fail, not run without the
  // block.
  const std::size_t entities = drawing.find("  0\nSECTION\n  2\nENTITIES");
  const std::string faces = drawing.substr(0, entities) + blocks + drawing.substr(entities);
  // The first polygon has four points and no closing one, the second repeats its first point. The
  // note must therefore count 1 outline, not 2. The coordinate reference supplies the metre, so no
  // --units is needed.
  const std::string openRing =
      R"({"type": "FeatureCollection",
 "crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::32632"}},
 "features": [
  {"type": "Feature", "properties": {"Layer": "APRON"}, "geometry": {"type": "Polygon",
   "coordinates": [[[500000, 5000000], [500120, 5000000], [500120, 5000080], [500000, 5000080]]]}},
  {"type": "Feature", "properties": {"Layer": "APRON"}, "geometry": {"type": "Polygon",
   "coordinates": [[[500200, 5000000], [500300, 5000000], [500250, 5000060], [500200, 5000000]]]}}
 ]}
)";
  // The three faces produce no note, because a face has no closing point to leave out. The block's
  // face spans 0 to 30 and lands at 200 to 230 and 300 to 330 after insertion.
  const RingCase cases[] = {
      {"faces, in a block and not",
       "in.dxf",
       faces,
       {},
       "Reading in.dxf\nUnits: metres\nLayer 4: 3 areas, 0 lines\n"
       "Written to out.dxf: 3 areas, 0 lines\n",
       {{{{100, 0}, {130, 0}, {130, 20}, {100, 20}},
         {{200, 0}, {230, 0}, {230, 20}, {200, 20}},
         {{300, 0}, {330, 0}, {330, 20}, {300, 20}}},
        {}}},
      {"a polygon given open",
       "in.geojson",
       openRing,
       {"--layer", "APRON=4"},
       "Reading in.geojson\nUnits: metre (coordinate reference)\nLayer 4: 2 areas, 0 lines\n"
       "Note: an outline left open is closed from its last point back to its first (1 "
       "outlines)\nWritten to out.dxf: 2 areas, 0 lines\n",
       {{{{500000, 5000000}, {500120, 5000000}, {500120, 5000080}, {500000, 5000080}},
         {{500200, 5000000}, {500300, 5000000}, {500250, 5000060}}},
        {}}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    WriteBytes(dir.File(c.file), c.source);
    std::vector<std::string> args = {c.file, "out.dxf"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RunResult run = RunPrepdxf(args, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both streams are compared whole, so a warning passed on from GDAL, or a note printed twice,
    // fails the test.
    EXPECT_EQ(run.out, c.console);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), c.apron);
  }
}

TEST(Kinds, UnwritableCoordinatesSkipTheirPieceWithAWarning) {
  ScratchDir dir;
  // Three lines, each with one telling x. 1e999 is too large for a double and reads as infinity;
  // 3000000000 is finite but above 2147483647; the third is exactly that limit and must survive.
  WriteBytes(dir.File("in.dxf"), LfDrawing(LfLines({"  0", "LINE", "  8", "4", " 10", "1e999",
                                                    " 20", "0", " 11", "5", " 21", "5"}) +
                                           LfLines({"  0", "LINE", "  8", "4", " 10", "3000000000",
                                                    " 20", "0", " 11", "5", " 21", "5"}) +
                                           LfLines({"  0", "LINE", "  8", "4", " 10", "2147483647",
                                                    " 20", "-7", " 11", "5", " 21", "5"})));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  // Pieces that are left out do not make the run fail as long as something remains to be written.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The whole line is dropped, not just its bad end: (5,5) appears only once, as the end of the
  // surviving line.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), (LayerContent{{}, {{2147483647, -7, 5, 5}}}));
  EXPECT_NE(run.out.find("Warning: skipped 1 pieces with coordinates that are not finite\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Warning: skipped 1 pieces with coordinates beyond the 32-bit range\n"),
            std::string::npos)
      << run.out;
}

// An area on layer "LINES" whose vertices stand at y = 4: written unchanged,
// its layer line would start a LINE of key "4" for the translators. A road
// beside them is read; the two rewritten layers are not, and are listed by
// the names --layer takes.
TEST(Kinds, LayerNamesThatReadAsEntitiesAreRewritten) {
  ScratchDir dir;
  std::string area =
      LfLines({"  0", "LWPOLYLINE", "  8", "LINES", " 90", "3", " 70", "1", " 10", "4",
               " 20", "4",          " 10", "8",     " 20", "4", " 10", "8", " 20", "9"});
  // Here the entity word stands inside a longer name, so a check for names that equal an entity
  // would miss it.
  std::string line = LfLines(
      {"  0", "LINE", "  8", "MYPOLYLINES", " 10", "4", " 20", "4", " 11", "9", " 21", "4"});
  std::string road =
      LfLines({"  0", "LINE", "  8", "3", " 10", "0", " 20", "0", " 11", "0", " 21", "20"});
  WriteBytes(dir.File("in.dxf"), LfDrawing(area + line + road));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Nothing may turn up under key 4, although both shapes have points at y = 4.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), LayerContent{});
  // Each entry gives the drawing's own name first, the one --layer takes, and the written name in
  // brackets.
  EXPECT_NE(run.out.find("  LINES (written as _LINES): 1 areas, 0 lines\n"
                         "  MYPOLYLINES (written as MYP_OLYLINES): 0 areas, 1 lines\n"),
            std::string::npos)
      << run.out;
  // Read back under the new names, both shapes have their original coordinates: only the layer
  // name was changed.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "_LINES"),
            (LayerContent{{{{4, 4}, {8, 4}, {8, 9}}}, {}}));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "MYP_OLYLINES"), (LayerContent{{}, {{4, 4, 9, 4}}}));
  EXPECT_NE(run.out.find("Warning: layer \"LINES\" is written as \"_LINES\""), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Warning: layer \"MYPOLYLINES\" is written as \"MYP_OLYLINES\""),
            std::string::npos)
      << run.out;
}

}  // namespace
