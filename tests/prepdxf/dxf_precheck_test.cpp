// The pass over a DXF text before GDAL: lines split as GDAL splits them, what
// it refuses, and the well-formed ends it lets through.
#include "input/dxf_precheck.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "test_support.h"

namespace {

using namespace testing_support;

// One drawing text and what the check should say of it.
struct PrecheckCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* label;
  // A std::string rather than a pointer, since some cases hold zero bytes.
  std::string text;
  // Any stretch of the expected message, so a case need only spell out the part it is about.
  const char* problemPart;  // empty: the drawing may go to GDAL
};

const std::string kStart = "  0\nSECTION\n  2\nENTITIES\n";

class PrecheckTest : public testing::TestWithParam<PrecheckCase> {};

TEST_P(PrecheckTest, RefusesOnlyWhatGdalCannotTake) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), GetParam().text);
  prepdxf::DxfFacts facts;
  std::string problem = prepdxf::CheckDxfText(dir.File("in.dxf"), prepdxf::DxfLimits{}, facts);
  // The empty case needs its own branch: an empty string is found in any message, so the search
  // below would pass even for a drawing that was refused.
  if (*GetParam().problemPart == '\0') {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(GetParam().problemPart), std::string::npos) << problem;
  }
}

// The cases come partly in pairs that differ in one point. An EOF value without a line end passes
// because its section is already closed, while an ENDSEC without one is refused because the
// section then counts as open. In CodesWithBlanksAndSigns the codes read are 0, 8, 10, -3 and 0,
// each followed by its value. BinaryDxf expects no problem from this pass, which only records the
// fact.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrecheckTest,
    testing::Values(
        PrecheckCase{"WellFormed", kStart + "  0\nENDSEC\n  0\nEOF\n", ""},
        PrecheckCase{"CodesWithBlanksAndSigns",
                     kStart + "0\nLINE\n  8  \n0\n\t+10\n1\n-3\nx\n0\nENDSEC\n", ""},
        PrecheckCase{"NoEofMarker", kStart + "  0\nENDSEC\n", ""},
        PrecheckCase{"LastValueWithoutLineEnd", kStart + "  0\nENDSEC\n  0\nEOF", ""},
        PrecheckCase{"EofMarkerOnALoneCr", "  0\rSECTION\r  2\rENTITIES\r  0\rENDSEC\r  0\rEOF\r",
                     ""},
        PrecheckCase{"AnythingAfterEof", kStart + "  0\nENDSEC\n  0\nEOF\njunk\n\r", ""},
        // Found by fuzzing: inside a section GDAL reads on past an EOF marker.
        PrecheckCase{"EofInsideASection", "  0\nSECTION\n  2\nHEADER\n  0\nEOF\n  9\n$X\r",
                     "lone carriage return"},
        PrecheckCase{"EofInsideEntitiesOnALoneCr", "  0\rSECTION\r  2\rENTITIES\r  0\rEOF\r",
                     "lone carriage return"},
        // LF CR is one line end to GDAL, so the pairs stay in step.
        PrecheckCase{"LfCrLineEnds", "  0\n\rSECTION\n\r  2\n\rENTITIES\n\r  0\n\rENDSEC\n\r", ""},
        PrecheckCase{"ByteOrderMark", "\xEF\xBB\xBF" + kStart + "  0\nENDSEC\n", ""},
        // A writer that ends each of its many ENTITIES sections twice.
        PrecheckCase{"EndsecBetweenSections",
                     kStart + "  0\nENDSEC\n  0\nENDSEC\n" + kStart + "  0\nENDSEC\n", ""},
        // GDAL loops on this one: the HEADER's ENDSEC is missing, and the file
        // ends in a lone CR after the EOF marker.
        PrecheckCase{"SectionInsideASection",
                     "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$INSUNITS\r\n 70\r\n4\r\n"
                     "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r",
                     "line 10: a section begins inside the HEADER section begun on line 2, which "
                     "has no ENDSEC"},
        PrecheckCase{"EndsInsideASection", kStart + "  0\nLINE\n  8\n1\n",
                     "the drawing ends inside the ENTITIES section begun on line 2, which has no "
                     "ENDSEC"},
        PrecheckCase{"EndsAfterAnEofMarkerInsideASection", kStart + "  0\nEOF\n",
                     "the drawing ends inside the ENTITIES section begun on line 2"},
        PrecheckCase{"EndsWithAnEndsecWithoutLineEnd", kStart + "  0\nENDSEC",
                     "inside the ENTITIES section begun on line 2, which has no ENDSEC (GDAL "
                     "leaves out the last line, which has no line end)"},
        PrecheckCase{"SectionNamedInControls", "  0\nSECTION\n  2\nENTI\x1b[2JTIES\n",
                     "ends inside the section begun on line 2, which"},
        PrecheckCase{"EndsInsideASectionWithoutItsName", "  0\nSECTION\n",
                     "ends inside the section begun on line 2, which"},
        PrecheckCase{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x01", 25), ""},
        PrecheckCase{"CodeIsText", kStart + "  0\nLINE\nLAYER\n0\n",
                     "line 7: the group code \"LAYER\" is not a whole number"},
        PrecheckCase{"CodeIsDecimal", kStart + " 10.5\n1\n", "\" 10.5\" is not a whole number"},
        PrecheckCase{"CodeIsEmpty", kStart + "\n0\n", "line 5: the group code \"\""},
        PrecheckCase{"EndsAfterCode", kStart + "  0\n", "ends after the group code on line 5"},
        PrecheckCase{"EndsInsideCode", kStart + "  0", "ends after the group code on line 5"},
        PrecheckCase{"LoneCrAfterValue", kStart + "  0\nENDSEC\r", "lone carriage return"},
        PrecheckCase{"ZeroByteInValue", kStart + "  0\nLI" + std::string(1, '\0') + "NE\n",
                     "line 6 holds a zero byte"}),
    [](const testing::TestParamInfo<PrecheckCase>& param) {
      return std::string(param.param.label);
    });

// The same pass gathers what the text says beside the geometry.
TEST(Precheck, GathersTheDrawingsFacts) {
  ScratchDir dir;
  // The unit value is padded with blanks, and the entities are a LINE, a LEADER, an INSERT of a
  // block named *D7 and a CIRCLE, of which three carry handles.
  WriteBytes(dir.File("in.dxf"),
             "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\n"
             "ANSI_1252\n  9\n$INSUNITS\n 70\n     4\n  9\n$MEASUREMENT\n 70\n1\n  0\nENDSEC\n" +
                 kStart +
                 "  0\nLINE\n  5\n2A\n  8\nStra\337e\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
                 "  0\nLEADER\n  5\n2B\n  8\n0\n  0\nINSERT\n  5\n2C\n  2\n*D7\n"
                 "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 40\n12.5\n  0\nENDSEC\n  0\nEOF\n");
  prepdxf::DxfFacts facts;
  ASSERT_EQ(prepdxf::CheckDxfText(dir.File("in.dxf"), prepdxf::DxfLimits{}, facts), "");
  EXPECT_EQ(facts.version, "AC1015");
  EXPECT_EQ(facts.codePage, "ANSI_1252");
  EXPECT_EQ(facts.insUnits, 4);
  EXPECT_EQ(facts.measurement, 1);
  // The INSERT counts as a dimension because of its block's name. The LINE has a handle too, 2A,
  // but must not be listed.
  EXPECT_EQ(facts.annotations,
            (std::unordered_map<std::string, prepdxf::Annotation>{
                {"2B", prepdxf::Annotation::Leader}, {"2C", prepdxf::Annotation::Dimension}}));
  // The one byte beyond ASCII is octal 337, which is 0xDF: above 0x7F, yet outside the range from
  // 0x80 to 0x9F.
  EXPECT_TRUE(facts.nonAsciiText);
  EXPECT_FALSE(facts.bytes80To9F);
  EXPECT_FALSE(facts.binary);
  // The full circle of radius 12.5 is about 78.54 long. The bound uses a pi rounded down, so the
  // exact length still passes.
  EXPECT_GE(facts.longestArc, 2 * 3.14159 * 12.5);

  // The literal has 24 bytes, and the length of 25 takes in its closing zero as well.
  WriteBytes(dir.File("binary.dxf"), std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x01", 25));
  // Passes the facts of the first drawing in again on purpose.
  ASSERT_EQ(prepdxf::CheckDxfText(dir.File("binary.dxf"), prepdxf::DxfLimits{}, facts), "");
  EXPECT_TRUE(facts.binary);
  // The 4 read from the first drawing is gone, which shows that a check does not carry old facts
  // over into the next drawing.
  EXPECT_EQ(facts.insUnits, -1);
}

}  // namespace
