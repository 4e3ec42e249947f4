// ReferencePointText: the reference point written in each target syntax.
#include "reference_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using runvane::OutputSyntax;

// The six parts are text and not numbers, because the function must pass fractions, leading zeros
// and empty values through unchanged.
struct Case {
  const char* latD;
  const char* latM;
  const char* latS;
  const char* lonD;
  const char* lonM;
  const char* lonS;
  OutputSyntax syntax;
  // Marks the longitude, the second half of the result, although this flag comes before south in
  // the call. Both are bool, so swapping them would still compile.
  bool west;
  bool south;
  std::string expected;
};

// With west set, 9 12 5 becomes -9:12:5 in SCASM, -9d12m5s in Scenery Maker and W9d12m5s in
// BglComp, which uses a letter and no minus sign. South does the same to the latitude. The last
// row shows that the sign is written even when the values are empty.
TEST(ReferencePointText, Table) {
  const std::vector<Case> cases = {
      {"45", "30", "15", "9", "12", "5", OutputSyntax::Scasm, true, false, "45:30:15 -9:12:5"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::SceneryMaker, true, false,
       "45d30m15s, -9d12m5s"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::BglComp, true, false, "N45d30m15s W9d12m5s"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::Scasm, false, true, "-45:30:15 9:12:5"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::SceneryMaker, false, true,
       "-45d30m15s, 9d12m5s"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::BglComp, false, true, "S45d30m15s E9d12m5s"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::Scasm, false, false, "45:30:15 9:12:5"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::Scasm, true, true, "-45:30:15 -9:12:5"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::SceneryMaker, true, true,
       "-45d30m15s, -9d12m5s"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::BglComp, false, false,
       "N45d30m15s E9d12m5s"},
      {"45", "30", "15", "9", "12", "5", OutputSyntax::BglComp, true, true, "S45d30m15s W9d12m5s"},
      // Fractions and leading zeros stay as written.
      {"45", "07", "15.5", "009", "12", "05.25", OutputSyntax::Scasm, false, false,
       "45:07:15.5 009:12:05.25"},
      {"45", "07", "15.5", "009", "12", "05.25", OutputSyntax::SceneryMaker, false, false,
       "45d07m15.5s, 009d12m05.25s"},
      {"45", "07", "15.5", "009", "12", "05.25", OutputSyntax::BglComp, false, false,
       "N45d07m15.5s E009d12m05.25s"},
      // An empty value leaves its place empty.
      {"45", "", "10", "9", "", "", OutputSyntax::Scasm, false, false, "45::10 9::"},
      {"45", "", "10", "9", "", "", OutputSyntax::SceneryMaker, false, false, "45dm10s, 9dms"},
      {"45", "", "10", "9", "", "", OutputSyntax::BglComp, false, false, "N45dm10s E9dms"},
      {"", "", "", "", "", "", OutputSyntax::Scasm, true, true, "-:: -::"},
  };
  for (const Case& c : cases) {
    // The rows have no names, so the expected text is printed to tell which one failed; the
    // remaining rows still run.
    EXPECT_EQ(runvane::ReferencePointText(c.latD, c.latM, c.latS, c.lonD, c.lonM, c.lonS, c.syntax,
                                          c.west, c.south)
                  .view(),
              c.expected)
        << c.expected;
  }
}

TEST(ReferencePointText, LongValuesAreCutAt255) {
  // The full text would have 409 characters. The cut at 255 leaves the 200 degree digits, the
  // colon and the first 54 minute digits, and the whole longitude is lost.
  const std::string degrees(200, '4');
  scenery::ShortText text = runvane::ReferencePointText(degrees, degrees, "1", "2", "3", "4",
                                                        OutputSyntax::Scasm, false, false);
  EXPECT_EQ(text.size(), 255u);
  // Checks that the text is cut at its end and that the degrees are not shortened to make room for
  // later parts.
  EXPECT_EQ(text.view().substr(0, 201), degrees + ":");
}

}  // namespace
