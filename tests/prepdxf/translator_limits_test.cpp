// Coordinates at the translators' limits on each layer key: a shape at a
// limit is written, one just beyond it is skipped and counted per layer with
// a warning, and both translators then read OUT without an error.
#include "base/translator_limits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

using Corners = std::vector<std::pair<std::string, std::string>>;

// A closed LWPOLYLINE through `corners`.
std::string Ring(std::string_view layer, const Corners& corners) {
  // Group 90 must state the number of corners that follow, so it is taken from the list. Flag 1 in
  // group 70 closes the shape, which is why callers do not repeat the first corner at the end:
  // three corners make a triangle of three edges.
  std::string entity = LfLines({"  0", "LWPOLYLINE", "  8", layer, " 90"}) +
                       std::to_string(corners.size()) + "\n" + LfLines({" 70", "1"});
  // Corners stay text all the way into the drawing, so a limit value such as -999999999.5 reaches
  // prepdxf digit for digit, without a number format of the test's own in between.
  for (const auto& [x, y] : corners) entity += LfLines({" 10", x, " 20", y});
  return entity;
}

// An open piece from (x1, y1) to (x2, y2), as a LINE entity. The direction matters to the cases,
// since the segments read back are compared in the order start, end.
std::string Stroke(std::string_view layer, std::string_view x1, std::string_view y1,
                   std::string_view x2, std::string_view y2) {
  return LfLines({"  0", "LINE", "  8", layer, " 10", x1, " 20", y1, " 11", x2, " 21", y2});
}

// INPUT has to be the name the test gives prepdxf for its output, as each program runs inside the
// same scratch directory. The three output names differ from those in the tarnook settings, so
// neither translator overwrites the other's files.
const std::string kRunvaneCfg = Lines({"INPUT drawing.dxf",
                                       "OUTPUT out.sca",
                                       "SMOUTPUT out.sm",
                                       "BGLCOMPOUTPUT out.bgc",
                                       "DEGLAT 45",
                                       "MINLAT 30",
                                       "SECLAT 15",
                                       "DEGLON 9",
                                       "MINLON 12",
                                       "SECLON 5",
                                       "HEIGHT 120",
                                       "APRCOLOR 3",
                                       "APR2COLOR 1",
                                       "SURCOLOR 2",
                                       "SCALE 1",
                                       "TLDOTS 5",
                                       "LINCOLOR 4",
                                       "ROTATION 0",
                                       "NIGHTLINESCOLOR 15",
                                       "TAXYCOLOR 2",
                                       "TAXYWIDTH 20",
                                       "ROADWIDTH 10",
                                       "ROADCOLOR 1"});
// Reads the same drawing.dxf as the runvane settings, so one output of prepdxf has to satisfy both
// translators.
const std::string kTarnookCfg =
    Lines({"INPUT drawing.dxf", "AIRPORTOUT out.apt", "APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});

// One drawing with shapes at a limit and, in most rows, shapes just past it, together with all
// that should come of it.
struct LimitCase {
  // Also becomes the last part of the test's name, so it must be unique among the cases and made
  // of letters, digits and underscores, as GoogleTest demands.
  const char* name;
  std::string entities;
  // The layer to read back. A case may draw on a further layer, as UnreadLayer does on 4, whose
  // content is then checked through the report alone.
  const char* key;
  LayerContent kept;                // what the translators read back on the key
  // In the order they are printed, without line ends. The two opening lines that the cases share
  // are left out, because the test puts them in front.
  std::vector<std::string> report;  // prepdxf's console lines
  // GoogleTest finds this by the argument's type and prints the case name in messages; without it
  // a failure would show the raw bytes of the struct.
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state; TEST_P and the instantiation below need a class that ties them to the parameter
// type.
class TranslatorLimitTest : public testing::TestWithParam<LimitCase> {};

// Runs the whole path for one case: write the drawing, convert it with prepdxf, check the report
// and the shapes kept, then give the result to both translators. The steps depend on each other,
// since the translators read the file prepdxf has just written.
TEST_P(TranslatorLimitTest, BeyondIsSkippedAndTheTranslatorsReadOut) {
  const LimitCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), LfDrawing(c.entities));
  RunResult prep = RunPrepdxf({"site.dxf", "drawing.dxf"}, dir.path().string());
  // Stops the case here on failure, because the steps below need drawing.dxf.
  ASSERT_EQ(prep.exitCode, 0) << prep.err;
  std::string report = "Reading site.dxf\nUnits: metres\n";
  for (const std::string& line : c.report) report += line + "\n";
  // The whole console text is compared, not searched for a phrase, so an extra warning, a wrong
  // count or a changed order fails as well as a missing line.
  EXPECT_EQ(prep.out, report);
  EXPECT_EQ(prep.err, "");
  // Equality covers both directions: a shape at the limit that was dropped and a shape beyond it
  // that was written each make the contents differ.
  EXPECT_EQ(ReadBack(dir.File("drawing.dxf"), c.key), c.kept);

  WriteBytes(dir.File("run.cfg"), kRunvaneCfg);
  RunResult runvane = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
  EXPECT_EQ(runvane.exitCode, 0);
  // An empty error stream is asked for besides exit code 0, so a complaint printed there fails the
  // case even if the program carries on.
  EXPECT_EQ(runvane.err, "");
  WriteBytes(dir.File("airport.cfg"), kTarnookCfg);
  RunResult tarnook = RunProgram(TARNOOK_BINARY, {"airport.cfg"}, dir.path().string());
  EXPECT_EQ(tarnook.exitCode, 0);
  EXPECT_EQ(tarnook.err, "");
}

// The ten-character columns of the areas, marking lines, taxiways and roads
// end below at -999999999 (a half rounds to the even neighbour), the
// nine-character columns of the dotted lines at -99999999 and 999999999.
const std::string kTen = "(-999999999 to 2147483647)";
// Nine characters hold nine digits, or a minus sign and eight digits, hence the lower end is ten
// times nearer to zero than in the wider columns.
const std::string kNine = "(-99999999 to 999999999)";

// The warning for exactly one skipped piece. A case that loses more, such as TaxiwayDottedLines
// with two, has to spell out its own line.
std::string Beyond(const char* key, const std::string& range) {
  return std::string("Warning: skipped 1 pieces on layer ") + key +
         " with coordinates beyond the translators' columns there " + range;
}

// Limits are tested after rounding to whole metres. On layer 1, -999999999.4 becomes -999999999
// and stays, while -999999999.5 lies halfway and goes to the even -1000000000, which is skipped.
// On layer 7, -99999999.5 likewise becomes -100000000. One corner beyond the range drops the whole
// shape, and it counts as one piece. Past 2147483647 the warning is a different one that names no
// layer: 2147483647.5 rounds to 2147483648, which 32 bits cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslatorLimitTest,
    testing::Values(LimitCase{"ApronAreas",
                              Ring("4", {{"-999999999", "0"}, {"5", "0"}, {"5", "5"}}) +
                                  Ring("4", {{"-1000000000", "0"}, {"5", "0"}, {"5", "5"}}),
                              "4",
                              {{{{-999999999, 0}, {5, 0}, {5, 5}}}, {}},
                              {"Layer 4: 1 areas, 0 lines", Beyond("4", kTen),
                               "Written to drawing.dxf: 1 areas, 0 lines"}},
                    LimitCase{"SecondApronAreas",
                              Ring("1", {{"0", "-999999999.4"}, {"5", "0"}, {"5", "5"}}) +
                                  Ring("1", {{"0", "-999999999.5"}, {"5", "0"}, {"5", "5"}}),
                              "1",
                              {{{{0, -999999999}, {5, 0}, {5, 5}}}, {}},
                              {"Layer 1: 1 areas, 0 lines", Beyond("1", kTen),
                               "Written to drawing.dxf: 1 areas, 0 lines"}},
                    LimitCase{"SurfaceAreas",
                              Ring("2", {{"5", "5"}, {"5", "0"}, {"-999999999", "0"}}) +
                                  Ring("2", {{"5", "5"}, {"5", "0"}, {"-1000000000", "0"}}),
                              "2",
                              {{{{5, 5}, {5, 0}, {-999999999, 0}}}, {}},
                              {"Layer 2: 1 areas, 0 lines", Beyond("2", kTen),
                               "Written to drawing.dxf: 1 areas, 0 lines"}},
                    LimitCase{"TaxiwayDottedLines",
                              Stroke("5", "-99999999", "0", "5", "999999999") +
                                  Stroke("5", "-100000000", "0", "5", "5") +
                                  Stroke("5", "0", "0", "5", "1000000000"),
                              "5",
                              {{}, {{-99999999, 0, 5, 999999999}}},
                              {"Layer 5: 0 areas, 1 lines",
                               "Warning: skipped 2 pieces on layer 5 with "
                               "coordinates beyond the translators' columns "
                               "there " +
                                   kNine,
                               "Written to drawing.dxf: 0 areas, 1 lines"}},
                    // A closed shape on a key read only as lines is its segments.
                    LimitCase{"NightDottedLinesOfARing",
                              Stroke("7", "-99999999.5", "0", "5", "5") +
                                  Ring("7", {{"-99999999.4", "0"}, {"5", "0"}, {"5", "5"}}),
                              "7",
                              {{}, {{-99999999, 0, 5, 0}, {5, 0, 5, 5}, {5, 5, -99999999, 0}}},
                              {"Layer 7: 0 areas, 3 lines", Beyond("7", kNine),
                               "Written to drawing.dxf: 0 areas, 3 lines"}},
                    LimitCase{"MarkingLines",
                              Stroke("4", "5", "5", "-999999999", "0") +
                                  Stroke("4", "5", "5", "-1000000000", "0"),
                              "4",
                              {{}, {{5, 5, -999999999, 0}}},
                              {"Layer 4: 0 areas, 1 lines", Beyond("4", kTen),
                               "Written to drawing.dxf: 0 areas, 1 lines"}},
                    LimitCase{"Taxiways",
                              Stroke("1", "0", "-999999999", "5", "5") +
                                  Stroke("1", "0", "-1000000000", "5", "5"),
                              "1",
                              {{}, {{0, -999999999, 5, 5}}},
                              {"Layer 1: 0 areas, 1 lines", Beyond("1", kTen),
                               "Written to drawing.dxf: 0 areas, 1 lines"}},
                    LimitCase{"Roads",
                              Stroke("3", "5", "5", "0", "-999999999") +
                                  Stroke("3", "5", "5", "0", "-1000000000"),
                              "3",
                              {{}, {{5, 5, 0, -999999999}}},
                              {"Layer 3: 0 areas, 1 lines", Beyond("3", kTen),
                               "Written to drawing.dxf: 0 areas, 1 lines"}},
                    // tarnook takes the 32-bit range on its keys: its edge, as runvane's
                    // ten columns, is written; beyond it no program can write the piece.
                    LimitCase{"AirportAreasAtThe32BitEdge",
                              Ring("4", {{"2147483647", "0"}, {"5", "0"}, {"5", "5"}}) +
                                  Ring("4", {{"2147483647.5", "0"}, {"5", "0"}, {"5", "5"}}),
                              "4",
                              {{{{2147483647, 0}, {5, 0}, {5, 5}}}, {}},
                              {"Layer 4: 1 areas, 0 lines",
                               "Warning: skipped 1 pieces with coordinates beyond the 32-bit range",
                               "Written to drawing.dxf: 1 areas, 0 lines"}},
                    // No translator reads layer 9: what fits 32 bits is written there (an apron
                    // beside it gives the translators something to read).
                    LimitCase{
                        "UnreadLayer",
                        Stroke("9", "-2000000000", "0", "5", "5") +
                            Ring("9", {{"-2000000000", "0"}, {"5", "0"}, {"5", "5"}}) +
                            Ring("4", {{"0", "0"}, {"5", "0"}, {"5", "5"}}),
                        "9",
                        {{{{-2000000000, 0}, {5, 0}, {5, 5}}}, {{-2000000000, 0, 5, 5}}},
                        {"Layer 9: 1 areas, 1 lines", "Layer 4: 1 areas, 0 lines",
                         "Warning: no translator reads these layers; give each its key with "
                         "--layer NAME=KEY (4, 1, 2, 5, 7, 3):",
                         "  9: 1 areas, 1 lines", "Written to drawing.dxf: 2 areas, 1 lines"}}),
    [](const testing::TestParamInfo<LimitCase>& param) { return param.param.name; });

// Which translator reads what on each key, and the narrowest range of those
// that do: the table prepdxf chooses kinds and skips shapes by.
TEST(TranslatorRangeTest, EachKeyAndKindAsTheTranslatorsReadThem) {
  using scenery::EntityKind;
  // The limits are written out here as numbers, so a change to the ranges in the library shows up
  // as a failure instead of moving the expectation along with it.
  const scenery::CoordinateRange ten{-999999999, 2147483647};
  const scenery::CoordinateRange nine{-99999999, 999999999};
  // The range expected where no translator reads the layer in that kind. It matches the
  // UnreadLayer case above, where -2000000000 is written although the ten-character columns could
  // not take it.
  const scenery::CoordinateRange whole = scenery::kWholeRange;
  struct Case {
    const char* layer;
    // Part of the key, because one layer can be read in one kind and not in the other: 2 is read
    // as Polyline but not as Line, and 5 the other way round.
    EntityKind kind;
    bool read;
    scenery::CoordinateRange range;
  } cases[] = {
      {"4", EntityKind::Polyline, true, ten}, {"4", EntityKind::Line, true, ten},
      {"1", EntityKind::Polyline, true, ten}, {"1", EntityKind::Line, true, ten},
      {"2", EntityKind::Polyline, true, ten}, {"2", EntityKind::Line, false, whole},
      {"5", EntityKind::Line, true, nine},    {"5", EntityKind::Polyline, false, whole},
      {"7", EntityKind::Line, true, nine},    {"7", EntityKind::Polyline, false, whole},
      {"3", EntityKind::Line, true, ten},     {"3", EntityKind::Polyline, false, whole},
      {"0", EntityKind::Line, false, whole},  {" 4", EntityKind::Polyline, true, ten},
      {"4 ", EntityKind::Line, false, whole}, {"APRON", EntityKind::Polyline, false, whole},
  };
  // Spaces around a name are not treated alike: " 4" is read as the key 4, but "4 " is an unread
  // layer. Both kinds of a plain 4 are read, so it is the trailing space that makes the
  // difference.
  for (const Case& c : cases) {
    // Names the kind as well as the layer, since most layers appear in two rows that the layer
    // name alone would not tell apart.
    SCOPED_TRACE(std::string(c.layer) + (c.kind == EntityKind::Line ? " LINE" : " POLYLINE"));
    EXPECT_EQ(prepdxf::TranslatorsRead(c.layer, c.kind), c.read);
    // Checked for unread rows too: asking for their range is allowed and gives the whole range,
    // not an empty one, so nothing that fits it would be skipped there.
    EXPECT_EQ(prepdxf::TranslatorRange(c.layer, c.kind), c.range);
  }
}

}  // namespace
