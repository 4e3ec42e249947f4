// The later polygons of a large drawing, written on a second processor
// straight into the Airport file while the first are written: the Airport
// file is the one written in one go, its numbering running on across the
// groups and back to 1 after the 99th polygon; a bad coordinate before or
// after the cut between the two threads, and a disk that takes no more in
// either's text, end the run where they end the run written in one go. On
// one processor all is written in one go, and the same bytes stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32  // file size limits: POSIX only
#include "guarded_run.h"
#endif
#include "airport_test_support.h"
#include "output_file.h"

namespace tarnook_test {
namespace {

using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::Lines;
using testing_support::MaskBannerDate;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const std::string kColours = Lines({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});

using Points = std::vector<std::pair<int, int>>;

struct Group {
  const char* key;
  const char* layer;
  const char* colour;
  std::vector<Points> polygons;
};

// Polygons of `vertices` points each: point i of polygon p at (i, -p).
std::vector<Points> Polygons(int count, int vertices) {
  std::vector<Points> polygons(static_cast<std::size_t>(count));
  for (int p = 0; p < count; ++p) {
    for (int i = 0; i < vertices; ++i) polygons[static_cast<std::size_t>(p)].push_back({i, -p});
  }
  return polygons;
}

// Aprons first, then second aprons and surfaces, which hold most of the
// records: the cut between the threads falls among the surfaces, the part
// ahead more than 512 KB of records.
std::vector<Group> AirportGroups(int aprons) {
  return {{"4", "6", "-Couleur = 2", Polygons(aprons, 30)},
          {"1", "5", "-Couleur = 3", Polygons(60, 540)},
          {"2", "7", "-Couleur = 10", Polygons(60, 3500)}};
}

// The drawing holds the groups' polylines one after another, the surfaces
// first; X is written with a fraction the file rounds away. `bad`, when
// given, replaces the third X of polygon `badPolygon` of group `badGroup`.
std::string AirportDrawing(const std::vector<Group>& groups, const std::string& bad = "",
                           std::size_t badGroup = 0, std::size_t badPolygon = 0) {
  std::string entities;
  for (const std::size_t g : {std::size_t{2}, std::size_t{0}, std::size_t{1}}) {
    for (std::size_t p = 0; p < groups[g].polygons.size(); ++p) {
      std::vector<std::pair<std::string, std::string>> vertices;
      for (const auto& [x, y] : groups[g].polygons[p]) {
        vertices.push_back({std::to_string(x) + ".25", std::to_string(y)});
      }
      if (g == badGroup && p == badPolygon && !bad.empty()) vertices[2].first = bad;
      entities += DxfPolyline(groups[g].key, vertices);
    }
  }
  return DxfDrawing(entities);
}

// The polygon blocks numbered on from `number`, with the truncation lines
// after the 99th; the blocks of `group` stop after `polygons` of them and
// `points` points of the next (all of them: -1).
std::string Blocks(const Group& group, int& number, int polygons = -1, int points = -1) {
  std::string text;
  for (std::size_t p = 0; p < group.polygons.size(); ++p) {
    Points shown = group.polygons[p];
    if (polygons >= 0 && static_cast<int>(p) == polygons) {
      shown.resize(static_cast<std::size_t>(points));
      return text + PolygonBlock(number, group.layer, group.colour, shown);
    }
    text += PolygonBlock(number++, group.layer, group.colour, shown);
    if (number > 99) {
      text += kTruncationLines;
      number = 1;
    }
  }
  return text;
}

std::string WholeFile(const std::vector<Group>& groups) {
  std::string text = MaskedBanner();
  int number = 1;
  for (const Group& group : groups) text += Blocks(group, number);
  return text;
}

// Whatever the polygon number at the cut, the file written in one go: 150
// aprons take the numbering back to 1 inside the aprons, 99 end with the
// truncation lines, and 98 leave the second aprons to start next to them;
// each moves the numbers at the cut.
class GroupsAheadNumbering : public ::testing::TestWithParam<int> {};

TEST_P(GroupsAheadNumbering, TheAirportFileIsTheOneWrittenInOneGo) {
  const std::vector<Group> groups = AirportGroups(GetParam());
  ScratchDir dir;
  const RunResult run = RunTarnookOn(dir, AirportCfg({}) + kColours, AirportDrawing(groups));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "Working...\nDone!\n");
  EXPECT_TRUE(MaskedAirportFile(dir) == WholeFile(groups));
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"airport.cfg", "drawing.dxf", "out.apt"}));
}

INSTANTIATE_TEST_SUITE_P(Aprons, GroupsAheadNumbering, ::testing::Values(150, 99, 98));

// A bad X late in the second aprons, before the cut, or late in the
// surfaces, in the part ahead: the groups before it whole and its group up
// to the bad point, as written in one go.
TEST(GroupsAhead, ABadCoordinateEndsTheRunWhereItStands) {
  const std::vector<Group> groups = AirportGroups(150);
  for (const auto& [group, polygon] : {std::pair<std::size_t, int>{1, 54}, {2, 50}}) {
    const std::string drawing =
        AirportDrawing(groups, "12,5", group, static_cast<std::size_t>(polygon));
    const std::size_t badAt = drawing.find("\r\n12,5\r\n");
    ASSERT_NE(badAt, std::string::npos);
    const std::string line =
        std::to_string(std::count(drawing.data(), drawing.data() + badAt + 2, '\n') + 1);
    ScratchDir dir;
    const RunResult run = RunTarnookOn(dir, AirportCfg({}) + kColours, drawing);
    EXPECT_EQ(run.exitCode, 8);
    EXPECT_EQ(run.out, "Working...\n");
    EXPECT_EQ(run.err, "Fatal Error (009): Invalid number in Input File drawing.dxf at line " +
                           line + ": 12,5\n");
    int number = 1;
    std::string expected = MaskedBanner();
    for (std::size_t g = 0; g < group; ++g) expected += Blocks(groups[g], number);
    expected += Blocks(groups[group], number, polygon, 2);
    EXPECT_TRUE(MaskedAirportFile(dir) == expected) << "group " << group;
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"airport.cfg", "drawing.dxf", "out.apt"}));
  }
}

#ifndef _WIN32
// A limit on file sizes past the read's scratch files: met in the first
// thread's text (the part ahead then dropped to make room), or by the part
// ahead past the cut, the run-time write error; or within the Airport
// file's last buffer, met at its close as when the file is written in one
// go. Each time the Airport file holds the first bytes of the whole file up
// to the limit, and nothing of the part past them.
TEST(GroupsAhead, AFullDiskIsTheWriteError) {
  const std::vector<Group> groups = AirportGroups(150);
  const std::string drawing = AirportDrawing(groups);
  ScratchDir written;
  ASSERT_EQ(RunTarnookOn(written, AirportCfg({}) + kColours, drawing).exitCode, 0);
  const std::string whole = ReadBytes(written.File("out.apt"));
  const std::string writeError = "Runtime error 101: disk write error writing out.apt\n";
  struct Case {
    const char* what;
    std::size_t limit;
    int exitCode;
    std::string err;
  } cases[] = {{"the first thread's text", whole.size() * 2 / 5, 101, writeError},
               {"the part ahead", whole.size() * 17 / 20, 101, writeError},
               {"the last buffer", whole.size() - 1, 8,
                "Fatal Error (008): Unable to close Output File out.apt\n"}};
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteBytes(dir.File("airport.cfg"), AirportCfg({}) + kColours);
    WriteBytes(dir.File("drawing.dxf"), drawing);
    guarded_run::ChildConditions limited;
    limited.fileSizeLimit = c.limit;
    const RunResult run =
        guarded_run::RunProgramUnder(TARNOOK_BINARY, {"airport.cfg"}, dir.path().string(), limited);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0) << c.what;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(run.out, "Working...\n") << c.what;
    const std::string file = ReadBytes(dir.File("out.apt"));
    EXPECT_EQ(file.size(), c.limit) << c.what;
    // The banner's date differs from run to run.
    EXPECT_TRUE(MaskBannerDate(file) == MaskBannerDate(whole.substr(0, c.limit))) << c.what;
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"airport.cfg", "drawing.dxf", "out.apt"}))
        << c.what;
  }
}
#endif  // _WIN32

}  // namespace
}  // namespace tarnook_test
