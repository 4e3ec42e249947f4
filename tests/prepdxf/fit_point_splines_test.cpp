// Splines given by fit points alone, which GDAL cannot read: found in the DXF
// text with the lines GDAL names them by, drawn through their fit points
// beside every other entity of the drawing, and counted by their line where
// they stand in a block.
#include "input/fit_point_splines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input/dxf_precheck.h"
#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;
using Pair = std::pair<int, std::string>;

// Group pairs as a DXF library writes them, codes padded to three places.
std::string Text(const std::vector<Pair>& pairs, std::string_view end) {
  std::string text;
  for (const auto& [code, value] : pairs) {
    std::string number = std::to_string(code);
    text += std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number;
    text += end;
    text += value;
    text += end;
  }
  return text;
}

void Add(std::vector<Pair>& to, const std::vector<Pair>& pairs) {
  to.insert(to.end(), pairs.begin(), pairs.end());
}

// A SPLINE by fit points only, flags 8 (planar) or 9 (closed and planar).
std::vector<Pair> FitSpline(std::string handle, std::string layer, std::string flags,
                            const std::vector<std::pair<std::string, std::string>>& points) {
  std::vector<Pair> pairs = {{0, "SPLINE"},
                             {5, handle},
                             {100, "AcDbEntity"},
                             {8, layer},
                             {100, "AcDbSpline"},
                             {210, "0.0"},
                             {220, "0.0"},
                             {230, "1.0"},
                             {70, flags},
                             {71, "3"},
                             {72, "0"},
                             {73, "0"},
                             {74, std::to_string(points.size())},
                             {44, "0.0000000001"}};
  for (const auto& [x, y] : points) Add(pairs, {{11, x}, {21, y}, {31, "0.0"}});
  return pairs;
}

// A small field as a library writes it: an apron outline, a dotted line, a
// taxiway centreline and a surface drawn as splines through their fit points,
// a lamp block holding a spline and a line, and a road spline at the end.
std::vector<Pair> FieldPairs() {
  std::vector<Pair> pairs = {{0, "SECTION"},   {2, "HEADER"},
                             {9, "$ACADVER"},  {1, "AC1015"},
                             {9, "$INSUNITS"}, {70, "6"},
                             {0, "ENDSEC"},    {0, "SECTION"},
                             {2, "BLOCKS"},    {0, "BLOCK"},
                             {5, "20"},        {100, "AcDbEntity"},
                             {8, "0"},         {100, "AcDbBlockBegin"},
                             {2, "LAMP"},      {70, "0"},
                             {10, "0.0"},      {20, "0.0"},
                             {30, "0.0"}};
  Add(pairs, FitSpline("21", "4", "8", {{"0", "0"}, {"1", "2"}, {"2", "0"}}));
  Add(pairs, {{0, "LINE"},
              {5, "22"},
              {100, "AcDbEntity"},
              {8, "5"},
              {100, "AcDbLine"},
              {10, "0.0"},
              {20, "0.0"},
              {30, "0.0"},
              {11, "0.0"},
              {21, "6.0"},
              {31, "0.0"}});
  Add(pairs, {{0, "ENDBLK"},
              {5, "23"},
              {100, "AcDbEntity"},
              {8, "0"},
              {100, "AcDbBlockEnd"},
              {0, "ENDSEC"},
              {0, "SECTION"},
              {2, "ENTITIES"}});
  Add(pairs, {{0, "LWPOLYLINE"},
              {5, "30"},
              {100, "AcDbEntity"},
              {8, "4"},
              {100, "AcDbPolyline"},
              {90, "4"},
              {70, "1"},
              {10, "0.0"},
              {20, "0.0"},
              {10, "120.0"},
              {20, "0.0"},
              {10, "120.0"},
              {20, "80.0"},
              {10, "0.0"},
              {20, "80.0"}});
  Add(pairs,
      FitSpline("31", "1", "8",
                {{"60.0", "80.0"}, {"62.5", "120.0"}, {"70.0", "150.0"}, {"90.0", "170.0"}}));
  Add(pairs, {{0, "LINE"},
              {5, "32"},
              {100, "AcDbEntity"},
              {8, "5"},
              {100, "AcDbLine"},
              {10, "-20.0"},
              {20, "0.0"},
              {30, "0.0"},
              {11, "-20.0"},
              {21, "80.0"},
              {31, "0.0"}});
  Add(pairs, FitSpline("33", "2", "9", {{"200.0", "0.0"}, {"260.0", "0.0"}, {"230.0", "40.0"}}));
  Add(pairs, {{0, "INSERT"},
              {5, "34"},
              {100, "AcDbEntity"},
              {8, "0"},
              {100, "AcDbBlockReference"},
              {2, "LAMP"},
              {10, "300.0"},
              {20, "10.0"},
              {30, "0.0"}});
  Add(pairs, FitSpline("35", "3", "8", {{"0.0", "-40.0"}, {"150.5", "-40.0"}}));
  Add(pairs, {{0, "ENDSEC"}, {0, "EOF"}});
  return pairs;
}

// The line of the name of the n-th SPLINE, counting from 0.
std::uint64_t SplineLine(const std::vector<Pair>& pairs, int n) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].second == "SPLINE" && n-- == 0) return 2 * i + 2;
  }
  return 0;
}

TEST(FitPointSplines, FoundWhereGdalCountsTheirLines) {
  const std::vector<Pair> pairs = FieldPairs();
  // LF CR is one line end to GDAL, as CR LF is.
  for (const char* end : {"\n", "\r\n", "\n\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    ScratchDir dir;
    WriteBytes(dir.File("in.dxf"), Text(pairs, end));
    prepdxf::DxfFacts facts;
    EXPECT_EQ(prepdxf::CheckDxfText(dir.File("in.dxf"), prepdxf::DxfLimits{}, facts), "");
    const prepdxf::FitPointSplines& splines = facts.splines;
    EXPECT_EQ(splines.InBlocks(), std::vector<std::uint64_t>{SplineLine(pairs, 0)});
    EXPECT_TRUE(splines.InBlock("LAMP"));
    EXPECT_FALSE(splines.InBlock("LAMP2"));
    const std::vector<prepdxf::FitPointSpline>& found = splines.InEntities();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, SplineLine(pairs, 1));
    EXPECT_EQ(found[0].layer, "1");
    EXPECT_FALSE(found[0].closed);
    ASSERT_EQ(found[0].fitPoints.size(), 4u);
    EXPECT_EQ(found[0].fitPoints[1].x, 62.5);
    EXPECT_EQ(found[0].fitPoints[1].y, 120.0);
    EXPECT_EQ(found[1].layer, "2");
    EXPECT_TRUE(found[1].closed);
    EXPECT_EQ(found[2].layer, "3");
    // GDAL names the last value line of a spline; each spline's own lines
    // are covered, and nothing between them.
    for (int n = 0; n < 4; ++n) {
      const std::uint64_t name = SplineLine(pairs, n);
      const std::uint64_t last = name + 2 * 13 + 2 * 3 * (n == 1 ? 4 : n == 3 ? 2 : 3);
      EXPECT_FALSE(splines.Covers(name - 1)) << n;
      EXPECT_TRUE(splines.Covers(name)) << n;
      EXPECT_TRUE(splines.Covers(last)) << n;
      EXPECT_FALSE(splines.Covers(last + 1)) << n;
    }
  }
}

TEST(FitPointSplines, SplinesWithControlPointsAreLeftToGdal) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"),
             Text({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SPLINE"}, {8, "1"},  {70, "8"}, {71, "1"},
                   {72, "4"},      {73, "2"},       {74, "2"},     {40, "0"}, {40, "0"}, {40, "1"},
                   {40, "1"},      {10, "0"},       {20, "0"},     {30, "0"}, {10, "9"}, {20, "0"},
                   {30, "0"},      {11, "0"},       {21, "0"},     {31, "0"}, {11, "9"}, {21, "0"},
                   {31, "0"},      {0, "ENDSEC"}},
                  "\n"));
  prepdxf::DxfFacts facts;
  EXPECT_EQ(prepdxf::CheckDxfText(dir.File("in.dxf"), prepdxf::DxfLimits{}, facts), "");
  const prepdxf::FitPointSplines& splines = facts.splines;
  EXPECT_TRUE(splines.InEntities().empty());
  EXPECT_FALSE(splines.Covers(6));
}

TEST(FitPointSplines, GdalMessagesAreReadForTheirLineOrBlock) {
  EXPECT_EQ(prepdxf::GdalErrorLine(
                "./ogr/ogrsf_frmts/dxf/ogrdxflayer.cpp, 2151: error at line 2070 of x.dxf"),
            2070u);
  EXPECT_EQ(prepdxf::GdalErrorLine("error at line 12 of a b.dxf"), 12u);
  for (const char* other : {"error at line of x.dxf", "error at line 12", "error at line -3 of x",
                            "Block LAMP does not exist", ""}) {
    EXPECT_EQ(prepdxf::GdalErrorLine(other), 0u) << other;
  }
  EXPECT_EQ(prepdxf::GdalMissingBlock("Block LAMP does not exist"), "LAMP");
  EXPECT_EQ(prepdxf::GdalMissingBlock("Block A B does not exist"), "A B");
  EXPECT_EQ(prepdxf::GdalMissingBlock("error at line 12 of x.dxf"), "");
}

// Every other entity arrives; the splines are drawn through their fit points
// by the kind rule of their layer, the closed one as an area; the one in the
// block is counted by its line, and the line beside it in the block arrives.
TEST(FitPointSplines, ConvertedBesideEveryOtherEntity) {
  const std::vector<Pair> pairs = FieldPairs();
  const std::string blockLine = std::to_string(SplineLine(pairs, 0));
  for (const char* end : {"\n", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    ScratchDir dir;
    WriteBytes(dir.File("in.dxf"), Text(pairs, end));
    RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Reading in.dxf\nUnits: metres\nLayer 4: 1 areas, 0 lines\nLayer 5: 0 areas, 2 "
              "lines\nLayer 1: 0 areas, 3 lines\nLayer 2: 1 areas, 0 lines\nLayer 3: 0 areas, 1 "
              "lines\nWarning: skipped 1 splines given by fit points alone inside blocks, which "
              "GDAL cannot insert (line " +
                  blockLine + " of in.dxf)\nWritten to out.dxf: 2 areas, 6 lines\n");
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"),
              (LayerContent{{{{0, 0}, {120, 0}, {120, 80}, {0, 80}}}, {}}));
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "5"),
              (LayerContent{{}, {{-20, 0, -20, 80}, {300, 10, 300, 16}}}));
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"),
              (LayerContent{{}, {{60, 80, 62, 120}, {62, 120, 70, 150}, {70, 150, 90, 170}}}));
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "2"),
              (LayerContent{{{{200, 0}, {260, 0}, {230, 40}}}, {}}));
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "3"), (LayerContent{{}, {{0, -40, 150, -40}}}));

    RunResult list = RunPrepdxf({"in.dxf", "--list-layers"}, dir.path().string());
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out,
              "Layers of in.dxf: 5\nLayer 4: 1 areas\nLayer 5: 2 open lines\nLayer 1: 1 open "
              "lines\nLayer 2: 1 areas\nLayer 3: 1 open lines\nWarning: skipped 1 splines given "
              "by fit points alone inside blocks, which GDAL cannot insert (line " +
                  blockLine + " of in.dxf)\n");
  }
}

// A spline's layer is named as GDAL names every other entity's: from the
// code page or UTF-8 the drawing's version gives, and \U+XXXX read as its
// character; so --layer takes it by the name the listing shows, and a line
// on the same layer is written with it (the spline after it, as splines
// follow the other entities).
TEST(FitPointSplines, LayerNamedAsEveryOtherEntitysIs) {
  struct Case {
    const char* label;
    const char* version;
    const char* codePage;
    std::string layer;  // as the drawing writes it
  };
  const Case cases[] = {
      {"WesternCodePage", "AC1015", "ANSI_1252",
       "Stra\xDF"
       "e"},
      {"DosCodePage", "AC1015", "DOS850",
       "Stra\xE1"
       "e"},
      {"Utf8FromR2007", "AC1021", "ANSI_1252",
       "Stra\xC3\x9F"
       "e"},
      {"Notation", "AC1015", "ANSI_1252", "Stra\\U+00DFe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<Pair> pairs = {{0, "SECTION"},      {2, "HEADER"},    {9, "$ACADVER"},
                               {1, c.version},      {9, "$INSUNITS"}, {70, "6"},
                               {9, "$DWGCODEPAGE"}, {3, c.codePage},  {0, "ENDSEC"},
                               {0, "SECTION"},      {2, "ENTITIES"}};
    Add(pairs, FitSpline("30", c.layer, "8", {{"0", "0"}, {"10", "5"}, {"20", "0"}}));
    Add(pairs, {{0, "LINE"},
                {5, "31"},
                {100, "AcDbEntity"},
                {8, c.layer},
                {100, "AcDbLine"},
                {10, "0.0"},
                {20, "-10.0"},
                {30, "0.0"},
                {11, "20.0"},
                {21, "-10.0"},
                {31, "0.0"}});
    Add(pairs, {{0, "ENDSEC"}, {0, "EOF"}});
    ScratchDir dir;
    WriteBytes(dir.File("in.dxf"), Text(pairs, "\r\n"));
    RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--layer",
                                "Stra\xC3\x9F"
                                "e=5"},
                               dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out,
              "Reading in.dxf\nUnits: metres\nLayer 5: 0 areas, 3 lines\nWritten to out.dxf: 0 "
              "areas, 3 lines\n");
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "5"),
              (LayerContent{{}, {{0, -10, 20, -10}, {0, 0, 10, 5}, {10, 5, 20, 0}}}));
    RunResult list = RunPrepdxf({"in.dxf", "--list-layers"}, dir.path().string());
    EXPECT_EQ(list.out,
              "Layers of in.dxf: 1\nLayer Stra\xC3\x9F"
              "e: 2 open lines\n");
  }
}

// A spline with control points that do not add up is no fit-point spline:
// GDAL's error for it still ends the run.
TEST(FitPointSplines, OtherSplineErrorsStillFail) {
  ScratchDir dir;
  WriteBytes(
      dir.File("in.dxf"),
      LfDrawing(
          LfLines({"  0", "SPLINE", "  8", "1", " 70", "8", " 71", "3", " 72", "0", " 73", "5",
                   " 10", "0",      " 20", "0", " 30", "0", " 11", "0", " 21", "0", " 31", "0"}) +
          LfLines({"  0", "LINE", "  8", "5", " 10", "0", " 20", "0", " 11", "9", " 21", "0"})));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("Error: cannot read drawing in.dxf: error at line "), std::string::npos)
      << run.err;
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
}

}  // namespace
