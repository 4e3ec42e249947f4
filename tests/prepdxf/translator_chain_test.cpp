// prepdxf then runvane on the writers' airport-like layouts: every feature of
// the layout arrives ("Processed:" counts of the SCASM pass).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "prepdxf_run.h"
#include "text_pattern.h"

namespace {

using namespace prepdxf_test;

const std::string kCfg =
    Lines({"INPUT drawing.dxf", "OUTPUT out.sca",     "DEGLAT 45",   "MINLAT 30",    "SECLAT 15",
           "DEGLON 9",          "MINLON 12",          "SECLON 5",    "HEIGHT 120",   "APRCOLOR 3",
           "APR2COLOR 1",       "SURCOLOR 2",         "SCALE 1",     "TLDOTS 5",     "LINCOLOR 4",
           "ROTATION 0",        "NIGHTLINESCOLOR 15", "TAXYCOLOR 2", "TAXYWIDTH 20", "ROADWIDTH 10",
           "ROADCOLOR 1"});

// The layout: areas 2 on "4", 1 on "1", 1 on "2"; lines 35 on "5", 3 on "7",
// 6 on "4", 2 on "1", 2 on "3".
struct Expected {
  int aprons, aprons2, surfaces, taxilines, nightLines, lines, taxiways, roads;
};
constexpr Expected kLayout{2, 1, 1, 35, 3, 6, 2, 2};
// Writers that draw every edge of an area as a LINE: 4, 6 and 9 edges on
// "1", "2" and "4" come as lines (those on "2" no line feature uses).
constexpr Expected kEdges{0, 0, 0, 35, 3, 6 + 9, 2 + 4, 2};
// Everything on layer "0", mapped to "4": all areas are aprons, all lines markings.
constexpr Expected kAllOnFour{4, 0, 0, 0, 0, 48, 0, 0};

struct ChainCase {
  const char* file;
  std::vector<std::string> options;
  Expected expected;
};

std::string ProcessedLines(const Expected& e) {
  auto line = [](int count, std::string_view words) {
    std::string figure = std::to_string(count);
    return "Processed:" + std::string(7 - figure.size(), ' ') + figure + std::string(words) + "\n";
  };
  return line(e.aprons, " apron type polygon(s)") + line(e.aprons2, " aprons 2 type polygon(s)") +
         line(e.surfaces, " surfaces type polygon(s)") + line(e.taxilines, " taxiline(s)") +
         line(e.nightLines, " night dotted line(s)") + line(e.lines, " line(s)") +
         line(e.taxiways, " taxyway(s)") + line(e.roads, " road(s)");
}

TEST(TranslatorChain, WritersLayoutsGiveTheirFeatures) {
  const std::filesystem::path writers = std::filesystem::path(CORPUS_DIR) / "writers";
  if (!std::filesystem::exists(writers)) GTEST_SKIP() << "no corpus";
  const std::vector<ChainCase> cases = {
      {"dxf-writer.dxf", {}, kLayout},
      {"dxf-writer-polyline3d.dxf", {}, kLayout},
      {"ezdxf-r12.dxf", {}, kLayout},
      {"ezdxf-r2000.dxf", {}, kLayout},
      // GDAL writes areas as solid hatches, and its header says inches
      // whatever the drawing is in.
      {"gdal-ogr2ogr.dxf", {"--hatch-areas", "--units", "metres"}, kLayout},
      {"gdal-ogr2ogr-3d.dxf", {"--hatch-areas", "--units", "metres"}, kLayout},
      {"makerjs.dxf", {}, kEdges},
      {"makerjs.dxf", {"--join"}, kLayout},
      {"makerjs-polyline.dxf", {}, kLayout},
      // pstoedit draws the layout at page size (36 to 159 by 48 to 85: it
      // would pass for degrees) and its R14 header says millimetres. Its R14
      // edges are single segments: 67, one of them shorter than a metre.
      {"pstoedit-dxf.dxf", {"--layer", "0=4", "--units", "metres"}, kAllOnFour},
      {"pstoedit-dxf_14.dxf",
       {"--layer", "0=4", "--units", "metres"},
       Expected{0, 0, 0, 0, 0, 66, 0, 0}},
      {"pstoedit-dxf_14.dxf", {"--layer", "0=4", "--units", "metres", "--join"}, kAllOnFour},
      {"tarikjabiri-dxf.dxf", {}, kLayout},
      {"tarikjabiri-dxf-polyline3d.dxf", {}, kLayout},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.options.empty() ? "" : " " + c.options.back()));
    ScratchDir dir;
    std::vector<std::string> args = {(writers / c.file).string(), "drawing.dxf"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RunResult prep = RunPrepdxf(args, dir.path().string());
    ASSERT_EQ(prep.exitCode, 0) << prep.out << prep.err;
    WriteBytes(dir.File("run.cfg"), kCfg);
    RunResult run = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(ProcessedLines(c.expected)), std::string::npos) << run.out;
  }
}

// Every corpus drawing, with all its layers mapped to the apron key "4": each
// area prepdxf writes arrives as an apron, each line as a marking line. One
// that gives no area and no line at all (GDAL reads only the texts of a damaged one) has
// nothing to translate: the run fails and writes no drawing.
TEST(TranslatorChain, EveryCorpusDrawingArrivesWhole) {
  const std::filesystem::path corpus(CORPUS_DIR);
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus";
  std::vector<std::filesystem::path> drawings;
  for (const char* folder : {"real", "writers"}) {
    for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
      if (entry.path().extension() == ".dxf") drawings.push_back(entry.path());
    }
  }
  std::sort(drawings.begin(), drawings.end());
  ASSERT_FALSE(drawings.empty());
  const TextPattern layerLine("^Layer (.*?)(?: \\(written as .*\\))?: [0-9]+ [a-z]");
  const TextPattern written("Written to [^\\n]*: ([0-9]+) areas, ([0-9]+) lines");
  for (const std::filesystem::path& drawing : drawings) {
    SCOPED_TRACE(drawing.filename().string());
    ScratchDir dir;
    RunResult list = RunPrepdxf({drawing.string(), "--list-layers"}, dir.path().string());
    ASSERT_EQ(list.exitCode, 0) << list.err;
    std::vector<std::string> args = {drawing.string(), "drawing.dxf"};
    std::istringstream listing(list.out);
    for (std::string line; std::getline(listing, line);) {
      if (const std::optional<TextPattern::Match> layer = layerLine.First(line)) {
        args.insert(args.end(), {"--layer", layer->groups[1] + "=4"});
      }
    }
    RunResult prep = RunPrepdxf(args, dir.path().string());
    // A writer's header template that names the wrong unit empties the
    // drawing; the console says so, and told metres it arrives.
    if (prep.exitCode == 4 && prep.out.find("say so with --units") != std::string::npos) {
      args.insert(args.end(), {"--units", "metres"});
      prep = RunPrepdxf(args, dir.path().string());
    }
    if (prep.exitCode == 4) {
      EXPECT_NE(prep.out.find("Warning: the drawing gave no areas and no lines\n"),
                std::string::npos)
          << prep.out;
      EXPECT_FALSE(FileExists(dir.File("drawing.dxf")));
      continue;
    }
    ASSERT_EQ(prep.exitCode, 0) << prep.out << prep.err;
    const std::optional<TextPattern::Match> counts = written.First(prep.out);
    ASSERT_TRUE(counts) << prep.out;
    Expected expected{};
    expected.aprons = std::stoi(counts->groups[1]);
    expected.lines = std::stoi(counts->groups[2]);
    WriteBytes(dir.File("run.cfg"), kCfg);
    RunResult run = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(ProcessedLines(expected)), std::string::npos) << run.out;
  }
}

}  // namespace
