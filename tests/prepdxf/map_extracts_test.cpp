// Map data as real extracts hold it, through the whole program: runways
// without a width, a runway mapped as its area and its line, a field mapped
// as a point in a town, several aerodromes in one file, the 180th meridian,
// tag values that are no numbers, and files compressed or cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "map_run.h"
#include "text_pattern.h"

namespace {

using namespace prepdxf_test;

// The lines of `text` that start with `prefix`.
std::vector<std::string> LinesStarting(const std::string& text, std::string_view prefix) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.starts_with(prefix)) found.push_back(line);
    at = end + 1;
  }
  return found;
}

std::string LineStarting(const std::string& text, std::string_view prefix) {
  const std::vector<std::string> found = LinesStarting(text, prefix);
  return found.size() == 1 ? found[0] : "(" + std::to_string(found.size()) + " such lines)";
}

// The east-west extent of each area (the width of a north-south runway),
// or its north-south one.
std::vector<int> Extents(const LayerContent& layer, bool northSouth = false) {
  std::vector<int> extents;
  for (const RoundedArea& area : layer.areas) {
    auto [low, high] = std::minmax_element(area.begin(), area.end(), [&](auto& a, auto& b) {
      return northSouth ? a.second < b.second : a.first < b.first;
    });
    extents.push_back(northSouth ? high->second - low->second : high->first - low->first);
  }
  return extents;
}

struct WidthCase {
  const char* name;
  std::vector<std::string> extra;
  std::vector<std::string> runways;
  std::vector<int> widths;
};

class RunwayWidthTest : public ::testing::TestWithParam<WidthCase> {};

// The widths are those between the rounded edges: 150 ft, 45.72 m, at 300 m
// east is 45.

// Each runway arrives: its width tag (feet too), else --runway-width, else
// its length's class, the ways of one ref measured together; a width tag
// that is no width is said and the runway still drawn.
TEST_P(RunwayWidthTest, EveryRunwayArrivesAsWideAsSaid) {
  ScratchDir dir;
  std::vector<std::string> args = {kMapDir + "runways.osm", "out.dxf", "--map", "airport"};
  args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
  RunResult run = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(LinesStarting(run.out, "Runway "), GetParam().runways) << run.out;
  EXPECT_EQ(LinesStarting(run.out, "Warning: the width tag "),
            (std::vector<std::string>{
                "Warning: the width tag \"2147483648\" of runway way 1234 is beyond what a runway "
                "is wide (3 to 300 metres); the runway's width is taken as the line above says",
                "Warning: the width tag \"25;30\" of runway 02/20 (way 108) is no width in metres "
                "or feet; the runway's width is taken as the line above says"}));
  EXPECT_NE(run.out.find("\nLayer 2: 8 areas, 0 lines\n"), std::string::npos) << run.out;
  EXPECT_EQ(Extents(ReadBack(dir.File("out.dxf"), "2")), GetParam().widths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunwayWidthTest,
    ::testing::Values(
        WidthCase{"ByLength",
                  {},
                  {"Runway 01/19: 699 m long, 18 m wide (by its length, under 800 m)",
                   "Runway 05/23 (2 ways): 999 m long, 23 m wide (by its length, under 1200 m)",
                   "Runway 09/27: 1498 m long, 30 m wide (by its length, under 1800 m)",
                   "Runway 13/31: 2497 m long, 45 m wide (by its length, 1800 m or more)",
                   "Runway 18/36: 999 m long, 45.72 m wide (its width tag)",
                   "Runway way 1234: 599 m long, 18 m wide (by its length, under 800 m)",
                   "Runway 02/20: 899 m long, 23 m wide (by its length, under 1200 m)"},
                  {18, 23, 23, 30, 45, 45, 18, 23}},
        WidthCase{"Given",
                  {"--runway-width", "27"},
                  {"Runway 01/19: 699 m long, 27 m wide (--runway-width)",
                   "Runway 05/23 (2 ways): 999 m long, 27 m wide (--runway-width)",
                   "Runway 09/27: 1498 m long, 27 m wide (--runway-width)",
                   "Runway 13/31: 2497 m long, 27 m wide (--runway-width)",
                   "Runway 18/36: 999 m long, 45.72 m wide (its width tag)",
                   "Runway way 1234: 599 m long, 27 m wide (--runway-width)",
                   "Runway 02/20: 899 m long, 27 m wide (--runway-width)"},
                  {27, 27, 27, 27, 27, 45, 27, 27}}),
    [](const auto& param) { return std::string(param.param.name); });

// A runway mapped as its paved area and as its centre line is paved once,
// by its area (40 m, not the line's 45 m); the taxiway and apron areas are
// taken too.
TEST(MapExtracts, RunwayAreaPavesItsLineOnce) {
  ScratchDir dir;
  RunResult run =
      RunPrepdxf({kMapDir + "surface.osm", "out.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(LinesStarting(run.out, "Runway "),
            std::vector<std::string>{"Runway 09/27: 1202 m long, paved as its runway area"});
  EXPECT_EQ(Extents(ReadBack(dir.File("out.dxf"), "2"), true), std::vector<int>{40});
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1").areas.size(), 1u);
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4").areas.size(), 1u);
  EXPECT_NE(run.out.find("\nWritten to out.dxf: 3 areas, 1 lines\n"), std::string::npos) << run.out;
}

// A field mapped as a point in a town is bounded by its own runway,
// taxiway and apron, grown by 250 m: its service road and the access road
// that comes near are kept, the town's streets and yards and the strip
// 9.6 km away are not, and the console says so.
TEST(MapExtracts, PointAerodromeInATownKeepsItsOwnFeatures) {
  ScratchDir dir;
  RunResult run =
      RunPrepdxf({kMapDir + "town.osm", "out.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(LineStarting(run.out, "Bound"),
            "Bound: the 3 runways, taxiways and aprons within 5 km of Flugplatz Rheinau (LSZX), "
            "grown by 250 m; roads within 250 m of that");
  EXPECT_EQ(LinesStarting(run.out, "highway="),
            (std::vector<std::string>{"highway=* (line) near an aerodrome -> key 3, lines: 1 way "
                                      "taken, 3 left out, written as 0 areas and 1 line",
                                      "highway=service (line) -> key 3, lines: 1 way taken, 3 "
                                      "left out, written as 0 areas and 2 lines"}));
  EXPECT_EQ(run.out.find("every feature"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "2").areas.size(), 1u);
  const LayerContent roads = ReadBack(dir.File("out.dxf"), "3");
  ASSERT_EQ(roads.segments.size(), 3u);
  for (const RoundedSegment& s : roads.segments) {
    for (std::size_t end : {0u, 2u}) {
      EXPECT_LE(std::abs(s[end]) + std::abs(s[end + 1]), 1600) << s[end] << " " << s[end + 1];
    }
  }
}

struct PickCase {
  const char* name;
  const char* wanted;
  const char* origin;
  const char* written;
};

class AerodromePickTest : public ::testing::TestWithParam<PickCase> {};

// --aerodrome by name, ICAO, IATA or map id keeps that one aerodrome, its
// origin and its features; without it the largest area is the origin, with
// one warning for the features beyond the projection's accuracy.
TEST_P(AerodromePickTest, OneAerodromeByAnyOfItsNames) {
  ScratchDir dir;
  std::vector<std::string> args = {kMapDir + "three.osm", "out.dxf", "--map", "airport"};
  if (*GetParam().wanted != '\0') args.insert(args.end(), {"--aerodrome", GetParam().wanted});
  RunResult run = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(LineStarting(run.out, "Origin: "), GetParam().origin);
  EXPECT_EQ(LineStarting(run.out, "Written to "), GetParam().written);
  EXPECT_EQ(LinesStarting(run.out, "Warning: ").size(), *GetParam().wanted ? 0u : 1u) << run.out;
}

constexpr const char* kAlpha =
    "Origin: 46 30 0.00 N, 7 0 0.00 E (46.5, 7), the centre of the aerodrome Alpha Field (LSZA), "
    "chosen by --aerodrome of 4 aerodromes";
constexpr const char* kAlphaWritten = "Written to out.dxf: 1 areas, 3 lines";

INSTANTIATE_TEST_SUITE_P(
    Cases, AerodromePickTest,
    ::testing::Values(
        PickCase{"Name", "Alpha Field", kAlpha, kAlphaWritten},
        PickCase{"Icao", "LSZA", kAlpha, kAlphaWritten},
        PickCase{"Iata", "ALF", kAlpha, kAlphaWritten},
        PickCase{"MapId", "w100", kAlpha, kAlphaWritten},
        PickCase{"IataOnly", "BRV",
                 "Origin: 46 30 0.00 N, 10 54 54.13 E (46.5, 10.91503611111111), the centre of "
                 "the aerodrome Bravo International (BRV), chosen by --aerodrome of 4 aerodromes",
                 "Written to out.dxf: 2 areas, 0 lines"},
        PickCase{"Point", "n21",
                 "Origin: 43 48 18.24 N, 7 0 0.00 E (43.80506666666667, 7), the point of the "
                 "aerodrome Charlie Strip (n21), chosen by --aerodrome of 4 aerodromes",
                 "Written to out.dxf: 1 areas, 0 lines"},
        PickCase{"Largest", "",
                 "Origin: 46 30 0.00 N, 10 54 54.13 E (46.5, 10.91503611111111), the centre of "
                 "the aerodrome Bravo International (BRV), the largest area of 4 aerodromes",
                 "Written to out.dxf: 4 areas, 3 lines"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MapExtracts, AerodromeNotInTheFileIsRefused) {
  ScratchDir dir;
  RunResult run =
      RunPrepdxf({kMapDir + "three.osm", "out.dxf", "--map", "airport", "--aerodrome", "EGLL"},
                 dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "Error: --aerodrome: no aerodrome has the name, ICAO or IATA code or map id \"EGLL\" "
            "(4 aerodromes; --list-layers --map airport lists them)\n");
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
}

// A field whose runway crosses the 180th meridian is centred on it, not
// half a world away at 0 degrees.
TEST(MapExtracts, AerodromeAcrossTheAntimeridian) {
  ScratchDir dir;
  RunResult run = RunPrepdxf(
      {kMapDir + "antimeridian.osm", "out.dxf", "--map", "airport", "--write-cfg", "out.cfg"},
      dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string cfg = ReadBytes(dir.File("out.cfg"));
  EXPECT_NE(cfg.find("\r\nDEGLON 180\r\n"), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("\r\nMINLON 0\r\n"), std::string::npos) << cfg;
  const LayerContent runway = ReadBack(dir.File("out.dxf"), "2");
  ASSERT_EQ(runway.areas.size(), 1u);
  for (const RoundedPoint& p : runway.areas[0]) {
    EXPECT_LE(std::abs(p.first), 800) << p.first;
    EXPECT_LE(std::abs(p.second), 15) << p.second;
  }
  EXPECT_EQ(Extents(runway), std::vector<int>{1600});
}

// Tag values that are no number: an elevation of 300 digits, a width beyond
// any runway, and a name with a control and a direction override; the
// elevation in feet of another field.
TEST(MapExtracts, TagValuesAreNumbersOrSaidToBeNot) {
  ScratchDir dir;
  RunResult run = RunPrepdxf(
      {kMapDir + "odd_tags.osm", "out.dxf", "--map", "airport", "--write-cfg", "out.cfg"},
      dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(LineStarting(run.out, "Origin: "),
            "Origin: 47 0 0.00 N, 8 0 0.00 E (47, 8), the centre of the aerodrome "
            "Odd\\U+009B2J \\U+202EField (w100), the only aerodrome");
  EXPECT_EQ(LineStarting(run.out, "Runway "),
            "Runway 09/27: 902 m long, 23 m wide (by its length, under 1200 m)");
  EXPECT_EQ(Extents(ReadBack(dir.File("out.dxf"), "2"), true), std::vector<int>{23});
  const std::string digits(300, '1');
  EXPECT_EQ(LineStarting(run.out, "Warning: the aerodrome's ele tag"),
            "Warning: the aerodrome's ele tag \"" + digits +
                "\" is no height (metres, or feet with ft, from -500 to 9000 m): HEIGHT is 0 in "
                "out.cfg");
  const std::string cfg = ReadBytes(dir.File("out.cfg"));
  EXPECT_NE(cfg.find("\r\nHEIGHT 0\r\n"), std::string::npos) << cfg;

  RunResult feet = RunPrepdxf(
      {kMapDir + "runways.osm", "feet.dxf", "--map", "airport", "--write-cfg", "feet.cfg"},
      dir.path().string());
  ASSERT_EQ(feet.exitCode, 0) << feet.err;
  EXPECT_NE(ReadBytes(dir.File("feet.cfg")).find("\r\nHEIGHT 429.77\r\n"), std::string::npos);
}

// A field as a map editor saves it: the aerodrome and a road already on the
// map, the runway just drawn, numbered below zero; or as uploaded, with ids
// of its own.
std::string EditedMap(bool uploaded) {
  const auto id = [&](int n) { return std::to_string(uploaded ? n : -n); };
  return Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                "<osm version=\"0.6\" generator=\"editor\">",
                "  <node id=\"" + id(1) + "\" lat=\"46.8000000\" lon=\"7.1000000\"/>",
                "  <node id=\"" + id(2) + "\" lat=\"46.8000000\" lon=\"7.1100000\"/>",
                "  <node id=\"31\" lat=\"46.8010000\" lon=\"7.1050000\">",
                "    <tag k=\"aeroway\" v=\"aerodrome\"/>",
                "    <tag k=\"name\" v=\"Champ du Moulin\"/>",
                "  </node>",
                "  <node id=\"32\" lat=\"46.8020000\" lon=\"7.1000000\"/>",
                "  <node id=\"33\" lat=\"46.8020000\" lon=\"7.1100000\"/>",
                "  <way id=\"" + id(3) + "\">",
                "    <nd ref=\"" + id(1) + "\"/>",
                "    <nd ref=\"" + id(2) + "\"/>",
                "    <tag k=\"aeroway\" v=\"runway\"/>",
                "    <tag k=\"ref\" v=\"09/27\"/>",
                "  </way>",
                "  <way id=\"40\">",
                "    <nd ref=\"32\"/>",
                "    <nd ref=\"33\"/>",
                "    <tag k=\"highway\" v=\"service\"/>",
                "  </way>",
                "</osm>"},
               "\n");
}

// GDAL's fast index of nodes takes neither negative ids nor ids out of
// order; such a file is read again with the plain one, and said so.
TEST(MapExtracts, NodesAsAnEditorNumbersThem) {
  ScratchDir dir;
  WriteBytes(dir.File("edited.osm"), EditedMap(false));
  WriteBytes(dir.File("uploaded.osm"), EditedMap(true));
  RunResult run = RunPrepdxf({"edited.osm", "edited.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(LineStarting(run.out, "Note: "),
            "Note: edited.osm numbers its nodes as the fast index cannot (negative ids, as an "
            "editor gives the nodes it adds, or ids out of order): read again with the plain "
            "index, more slowly");
  EXPECT_EQ(LineStarting(run.out, "Runway "),
            "Runway 09/27: 763 m long, 18 m wide (by its length, under 800 m)");
  RunResult uploaded =
      RunPrepdxf({"uploaded.osm", "uploaded.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(uploaded.exitCode, 0) << uploaded.out << uploaded.err;
  EXPECT_EQ(uploaded.out.find("Note: "), std::string::npos) << uploaded.out;
  EXPECT_EQ(ReadBytes(dir.File("edited.dxf")), ReadBytes(dir.File("uploaded.dxf")));
}

struct DamagedCase {
  const char* name;
  const char* file;
  std::vector<std::string> options;
  int exitCode;
  std::string err;
};

class CompressedOrDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

// A gzipped extract is read as it is, as its unpacked file is; a bzip2 one
// and a file cut short are said to be what they are, before anything about
// degrees and without GDAL's own source lines.
TEST_P(CompressedOrDamagedTest, ReadOrSaidWhy) {
  ScratchDir dir;
  const std::string in = kMapDir + GetParam().file;
  std::vector<std::string> args = {in, "out.dxf"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  RunResult run = RunPrepdxf(args, dir.path().string());
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.out << run.err;
  std::string err = GetParam().err;
  for (std::size_t at; (at = err.find("IN")) != std::string::npos;) err.replace(at, 2, in);
  EXPECT_EQ(run.err, err);
  if (GetParam().exitCode != 0) {
    EXPECT_FALSE(FileExists(dir.File("out.dxf")));
    return;
  }
  args[0].resize(args[0].size() - std::string_view(".gz").size());
  args[1] = "plain.dxf";
  RunResult plain = RunPrepdxf(args, dir.path().string());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(ReadBytes(dir.File("out.dxf")), ReadBytes(dir.File("plain.dxf")));
}

const std::string kBzip2 =
    "Error: cannot read drawing IN: it is compressed with bzip2, which GDAL cannot read: unpack "
    "it first (bunzip2 -k IN) and give prepdxf the unpacked file\n";
const std::string kCut =
    "Error: cannot read drawing IN: An error occurred during the parsing of data around byte "
    "68\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CompressedOrDamagedTest,
    ::testing::Values(DamagedCase{"Gzip", "airport.osm.gz", {"--map", "airport"}, 0, ""},
                      DamagedCase{"GzipGeoJson", "lonlat.geojson.gz", {"--origin", "47,8"}, 0, ""},
                      DamagedCase{"Bzip2", "airport.osm.bz2", {"--map", "airport"}, 2, kBzip2},
                      DamagedCase{"CutShort", "truncated.osm.pbf", {"--map", "airport"}, 2, kCut},
                      DamagedCase{"CutShortWithOrigin",
                                  "truncated.osm.pbf",
                                  {"--map", "airport", "--origin", "47,8"},
                                  2,
                                  kCut}),
    [](const auto& param) { return std::string(param.param.name); });

// What the listing says a run keeps is what the run keeps: the aerodromes,
// the origin, the bound, each row's counts and the features taken.
class ListingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ListingTest, CountsAreTheRunsCounts) {
  ScratchDir dir;
  const std::string in = std::string(GetParam()).find('/') == std::string::npos
                             ? kMapDir + GetParam()
                             : std::string(CORPUS_DIR) + "/" + GetParam();
  if (!FileExists(in)) GTEST_SKIP() << "no " << in;
  RunResult run = RunPrepdxf({in, "out.dxf", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  RunResult listing = RunPrepdxf({in, "--list-layers", "--map", "airport"}, dir.path().string());
  ASSERT_EQ(listing.exitCode, 0) << listing.out << listing.err;
  for (const char* prefix : {"Aerodromes: ", "Origin: ", "Bound", "Map features taken: "}) {
    EXPECT_EQ(LineStarting(listing.out, prefix), LineStarting(run.out, prefix));
  }
  const TextPattern written(", written as [0-9]+ areas? and [0-9]+ lines?");
  std::vector<std::string> listed = LinesStarting(listing.out, "a");
  const std::vector<std::string> highways = LinesStarting(listing.out, "highway=");
  listed.insert(listed.end(), highways.begin(), highways.end());
  for (const char* prefix : {"a", "highway="}) {
    for (const std::string& row : LinesStarting(run.out, prefix)) {
      const std::string counts = written.ReplacedIn(row, "");
      EXPECT_NE(std::find(listed.begin(), listed.end(), counts), listed.end()) << counts << "\n"
                                                                               << listing.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ListingTest,
                         ::testing::Values("airport.osm", "runways.osm", "surface.osm", "town.osm",
                                           "three.osm", "../mapdata/gibraltar.osm.pbf"),
                         [](const auto& param) {
                           std::string name = param.param;
                           name = name.substr(name.rfind('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
