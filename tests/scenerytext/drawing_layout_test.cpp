// Recognising drawings outside the fixed R12 layout from their start: the
// binary sentinel, $ACADVER up to the end of the first section, and the group
// codes of the first entities.
#include "drawing_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "test_support.h"

namespace {

using scenery::DrawingKind;
using testing_support::DxfDrawing;
using testing_support::DxfLine;
using testing_support::DxfPolyline;
using testing_support::Lines;

// Runs InspectDrawingLayout on small drawings built as text and checks the kind it returns,
// together with the version or the entity name and line that go with that kind. One parameterised
// test walks a table of cases, where Header wraps a list of groups in a section of its own that is
// put in front of a complete drawing. The plain tests after it cover how far the inspection looks,
// a path with no file, the wording of LayoutWarning and the prefix match of BeginsWithEntityName.
std::string Header(std::initializer_list<std::string_view> variables) {
  return Lines({"  0", "SECTION", "  2", "HEADER"}) + Lines(variables) + Lines({"  0", "ENDSEC"});
}

// A complete drawing with its own ENTITIES section and nothing outside the layout. Put behind a
// header, it leaves the verdict to that header alone.
const std::string kInLayout =
    DxfDrawing(DxfLine("1", "1", "2", "3", "4") + DxfPolyline("4", {{"1", "2"}, {"3", "4"}}));

// The test compares all four results, so a case also states what must stay unset: version and
// entity are empty and entityLine is 0 unless the kind calls for them.
struct LayoutCase {
  // Becomes part of the test's name in GoogleTest, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string drawing;
  DrawingKind kind;
  std::string version;  // for a later version
  std::string entity;   // for an entity outside the layout
  // Counted from 1 over the whole drawing, at the line with the entity's name. DxfDrawing puts
  // five lines before its first entity and DxfLine makes 18, so in FlatLine the second LINE stands
  // on 6 + 18 = 24.
  std::uint64_t entityLine;
  // GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure;
  // without it, it would dump the raw bytes of the struct.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

// Parameterised tests register as Drawings/DrawingLayoutTest, so the plain tests below can use the
// same suite name without clashing with this fixture class.
class DrawingLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DrawingLayoutTest, IsRecognised) {
  const LayoutCase& c = GetParam();
  testing_support::ScratchDir dir;
  testing_support::WriteBytes(dir.File("drawing.dxf"), c.drawing);
  scenery::DrawingLayout layout = scenery::InspectDrawingLayout(dir.File("drawing.dxf"));
  EXPECT_EQ(layout.kind, c.kind);
  EXPECT_EQ(layout.version.view(), c.version);
  EXPECT_EQ(layout.entity.view(), c.entity);
  EXPECT_EQ(layout.entityLine, c.entityLine);
}

// The verdict when nothing was found against the drawing, not proof that it fits: an empty file
// and a missing one get it too.
constexpr auto kCandidate = DrawingKind::FixedLayoutCandidate;
constexpr auto kLater = DrawingKind::LaterVersion;
constexpr auto kOutside = DrawingKind::EntityOutsideLayout;

INSTANTIATE_TEST_SUITE_P(
    Drawings, DrawingLayoutTest,
    ::testing::Values(
        LayoutCase{"InLayout", kInLayout, kCandidate, "", "", 0},
        LayoutCase{"R12Header", Header({"  9", "$ACADVER", "  1", "AC1009"}) + kInLayout,
                   kCandidate, "", "", 0},
        LayoutCase{"OlderHeader", Header({"  9", "$ACADVER", "  1", "AC1006"}) + kInLayout,
                   kCandidate, "", "", 0},
        LayoutCase{"R2000", Header({"  9", "$ACADVER", "  1", "AC1015"}) + kInLayout, kLater,
                   "AC1015", "", 0},
        // Blanks around the value and bare LF line ends.
        LayoutCase{"R2018Padded",
                   Lines({"0", "SECTION", "2", "HEADER", "9", "$INSBASE", "10", "0.0", "9",
                          "$ACADVER", "1", "  AC1032 ", "0", "ENDSEC"},
                         "\n"),
                   kLater, "AC1032", "", 0},
        LayoutCase{"HeaderAfterComments",
                   Lines({"999", "written by hand", "999", "second comment"}) +
                       Header({"  9", "$ACADVER", "  1", "AC1018"}) + kInLayout,
                   kLater, "AC1018", "", 0},
        LayoutCase{"NotAVersionNumber", Header({"  9", "$ACADVER", "  1", "R2000"}) + kInLayout,
                   kCandidate, "", "", 0},
        // The search ends with the first section.
        LayoutCase{"AfterTheHeader",
                   Header({"  9", "$INSUNITS", " 70", "6"}) +
                       Lines({"  0", "SECTION", "  2", "TABLES", "  9", "$ACADVER", "  1", "AC1015",
                              "  0", "ENDSEC"}) +
                       kInLayout,
                   kCandidate, "", "", 0},
        // Only a value after its group code counts: $ACADVER and ENTITIES as
        // the values of other groups neither hide the drawing's own nor pass
        // for them.
        LayoutCase{
            "VersionNamedAsAValue",
            Header({"  9", "$PROJECTNAME", "  1", "$ACADVER", "  9", "$ACADVER", "  1", "AC1015"}) +
                kInLayout,
            kLater, "AC1015", "", 0},
        LayoutCase{
            "EntitiesNamedAsAHeaderValue",
            Header({"  9", "$ACADVER", "  1", "AC1009", "  9", "$PROJECTNAME", "  1", "ENTITIES"}) +
                DxfDrawing(Lines({"LWPOLYLINE", "  8", "4", " 90", "1", " 10", "1", " 20", "2",
                                  "  0"})),
            kOutside, "", "LWPOLYLINE", 20},
        LayoutCase{"EntitiesAndEndsecAsTextsOfABlock",
                   Header({"  9", "$ACADVER", "  1", "AC1009"}) +
                       Lines({"  0", "SECTION", "  2", "BLOCKS",   "  0", "BLOCK",  "  8", "0",
                              "  2", "TITLE",   " 70", "0",        " 10", "0.0",    " 20", "0.0",
                              "  0", "TEXT",    "  8", "0",        " 10", "0.0",    " 20", "0.0",
                              " 40", "2.5",     "  1", "ENTITIES", "  0", "LINE",   "  8", "0",
                              " 10", "0",       " 20", "0",        " 11", "1",      " 21", "1",
                              "  0", "TEXT",    "  8", "0",        " 10", "0.0",    " 20", "0.0",
                              " 40", "2.5",     "  1", "ENDSEC",   "  0", "ENDBLK", "  8", "0",
                              "  0", "ENDSEC"}) +
                       kInLayout,
                   kCandidate, "", "", 0},
        LayoutCase{"Binary", std::string("AutoCAD Binary DXF\r\n\x1a") + std::string(1, '\0'),
                   DrawingKind::Binary, "", "", 0},
        LayoutCase{"SentinelLater", "0\r\nAutoCAD Binary DXF\r\n", kCandidate, "", "", 0},
        // Group codes: three pairs before the coordinates, no Z, a flag after them.
        LayoutCase{
            "LineWithThreePairs",
            DxfDrawing(Lines({"LINE", "  5", "2A", "  8", "1", " 62", "3", " 10", "1", " 20",
                              "2",    " 30", "0",  " 11", "3", " 21", "4", " 31", "0", "  0"})),
            kOutside, "", "LINE", 6},
        LayoutCase{"FlatLine",
                   DxfDrawing(DxfLine("1", "1", "2", "3", "4") +
                              Lines({"LINE", "  8", "1", "  6", "BYLAYER", " 10", "1", " 20", "2",
                                     " 11", "3", " 21", "4", "  0"})),
                   kOutside, "", "LINE", 24},
        LayoutCase{
            "FlaggedVertex",
            DxfDrawing(Lines({"POLYLINE", "  5", "1F", "  8", "4",  " 66", "1",      "  0",
                              "VERTEX",   "  5", "20", "  8", "4",  " 10", "1",      " 20",
                              "2",        " 30", "0",  " 70", "32", "  0", "SEQEND", "  0"})),
            kOutside, "", "VERTEX", 14},
        LayoutCase{"LightweightPolyline",
                   DxfDrawing(Lines({"LWPOLYLINE", "  8", "4", " 90", "2", " 10", "1", " 20", "2",
                                     " 10", "3", " 20", "4", "  0"})),
                   kOutside, "", "LWPOLYLINE", 6},
        // Other entities are passed over; a drawing without ENTITIES is not judged.
        LayoutCase{
            "CircleThenLine",
            DxfDrawing(Lines({"CIRCLE", "  8", "1", " 10", "1", " 20", "2", " 40", "5", "  0"}) +
                       DxfLine("1", "1", "2", "3", "4")),
            kCandidate, "", "", 0},
        LayoutCase{"NoEntities", Header({"  9", "$ACADVER", "  1", "AC1009"}), kCandidate, "", "",
                   0},
        LayoutCase{"Empty", "", kCandidate, "", "", 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

// Pins the limit from both sides: the same misfit is passed over as entity kEntitiesInspected + 1
// and reported as entity kEntitiesInspected.
TEST(DrawingLayoutTest, OnlyTheFirstEntitiesAreJudged) {
  std::string entities;
  for (int i = 0; i < scenery::kEntitiesInspected; ++i)
    entities += DxfLine("1", "1", "2", "3", "4");
  // Goes from the layer straight to the coordinates and has no Z values, so it is outside the
  // layout as soon as it is looked at.
  const std::string late =
      Lines({"LINE", "  8", "1", " 10", "1", " 20", "2", " 11", "3", " 21", "4", "  0"});
  testing_support::ScratchDir dir;
  testing_support::WriteBytes(dir.File("late.dxf"), DxfDrawing(entities + late));
  EXPECT_EQ(scenery::InspectDrawingLayout(dir.File("late.dxf")).kind, kCandidate);
  // Takes exactly one fitting line off the end, which moves the misfit up to the last place still
  // inspected.
  entities.resize(entities.size() - DxfLine("1", "1", "2", "3", "4").size());
  testing_support::WriteBytes(dir.File("early.dxf"), DxfDrawing(entities + late));
  EXPECT_EQ(scenery::InspectDrawingLayout(dir.File("early.dxf")).kind, kOutside);
}

// The search is bounded by the amount of text as well as by the number of entities. The misfit
// here is only the second entity, yet the groups of the HATCH before it use up the search.
TEST(DrawingLayoutTest, AnEntityOfAGreatManyGroupsEndsTheSearch) {
  // Left without the closing group code 0 that DxfLine ends with, so that the loop can go on
  // adding groups to the same entity.
  std::string hatch = Lines({"HATCH", "  8", "1"});
  for (int i = 0; i < 50 * scenery::kEntitiesInspected; ++i) hatch += Lines({" 10", "1"});
  const std::string late =
      Lines({"LINE", "  8", "1", " 10", "1", " 20", "2", " 11", "3", " 21", "4", "  0"});
  testing_support::ScratchDir dir;
  // The added "  0" line closes the HATCH and makes LINE the name of the next entity instead of
  // another value.
  testing_support::WriteBytes(dir.File("hatch.dxf"), DxfDrawing(hatch + "  0\r\n" + late));
  EXPECT_EQ(scenery::InspectDrawingLayout(dir.File("hatch.dxf")).kind, kCandidate);
  // A lightweight polyline is judged by its name, however long it is.
  std::string polyline = Lines({"LWPOLYLINE", "  8", "1"});
  // As many groups as the HATCH had, so the opposite verdict can come only from the entity's name.
  for (int i = 0; i < 50 * scenery::kEntitiesInspected; ++i) polyline += Lines({" 10", "1"});
  testing_support::WriteBytes(dir.File("lw.dxf"), DxfDrawing(polyline + "  0\r\n" + late));
  EXPECT_EQ(scenery::InspectDrawingLayout(dir.File("lw.dxf")).kind, kOutside);
}

// An unreadable path is no error here, so a caller can't conclude from a candidate verdict that
// the file exists.
TEST(DrawingLayoutTest, AMissingDrawingIsLeftToTheScans) {
  EXPECT_EQ(scenery::InspectDrawingLayout("no/such/drawing.dxf").kind, kCandidate);
}

// A default-constructed layout must give no warning, and callers can use the empty text to tell
// that there is nothing to print.
TEST(DrawingLayoutTest, WarningTexts) {
  scenery::DrawingLayout layout;
  EXPECT_EQ(scenery::LayoutWarning(layout, "a.dxf"), "");
  layout.kind = DrawingKind::LaterVersion;
  layout.version = "AC1015";
  EXPECT_EQ(scenery::LayoutWarning(layout, "C:\\site\\a.dxf"),
            "Warning: C:\\site\\a.dxf is a DXF of version AC1015; only R12 drawings in the fixed "
            "layout are read. Convert it with prepdxf first.");
  // The version from the step before is still set. The text for a binary drawing must leave it
  // out, which shows that the kind alone picks the wording.
  layout.kind = DrawingKind::Binary;
  EXPECT_EQ(scenery::LayoutWarning(layout, "a.dxf"),
            "Warning: a.dxf is a binary DXF; only R12 drawings in the fixed layout are read. "
            "Convert it with prepdxf first.");
}

// The match ignores case and looks only at the start of the text, so LINETYPE passes because of
// LINE, and ENDSEC2 because of ENDSEC.
TEST(DrawingLayoutTest, EntityNamesBeginTheText) {
  for (const char* text : {"VERTEX", "SEQEND", "POLYLINE", "LINE", "LWPOLYLINE", "ENDSEC", "vertex",
                           "Seqend", "LINETYPE", "ENDSEC2"}) {
    EXPECT_TRUE(scenery::BeginsWithEntityName(text)) << text;
  }
  // LIN is cut short, XLINE has the name in the wrong place, and SECTION and EOF are DXF words
  // that are not among the names looked for.
  for (const char* text : {"", "12,5", "abc", "LIN", "XLINE", "EOF", "SECTION", "1e999"}) {
    EXPECT_FALSE(scenery::BeginsWithEntityName(text)) << text;
  }
}

}  // namespace
