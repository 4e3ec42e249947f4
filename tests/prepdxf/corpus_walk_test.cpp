// Every corpus drawing converts, and what the translators read back from the
// result is what GDAL reports for the source, each shape as the kind its layer
// is read as and without points that round alike; other readers agree on the
// counts.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "checked_open.h"
#include "drawing_walk.h"
#include "gdal_session.h"
#include "layer_names.h"
#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;
namespace fs = std::filesystem;

class GdalEnvironment : public testing::Environment {
 public:
  void SetUp() override { prepdxf::StartGdal(5); }
  void TearDown() override { prepdxf::StopGdal(); }
};

[[maybe_unused]] testing::Environment* const kGdal =
    testing::AddGlobalTestEnvironment(new GdalEnvironment);

std::vector<fs::path> CorpusDrawings() {
  std::vector<fs::path> drawings;
  for (const char* folder : {"real", "writers"}) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::path(CORPUS_DIR) / folder, ignored)) {
      if (entry.path().extension() == ".dxf") drawings.push_back(entry.path());
    }
  }
  std::sort(drawings.begin(), drawings.end());
  return drawings;
}

std::vector<RoundedPoint> Distinct(std::span<const prepdxf::Point> curve) {
  std::vector<RoundedPoint> points;
  for (const prepdxf::Point& source : curve) {
    RoundedPoint point{scenery::RoundCoordinate(source.x), scenery::RoundCoordinate(source.y)};
    if (points.empty() || points.back() != point) points.push_back(point);
  }
  return points;
}

// GDAL's points for the source, per written layer, rounded as the translators round.
class ExpectingSink : public prepdxf::DrawingSink {
 public:
  void OnArea(std::string_view layer, std::span<const prepdxf::Point> ring, bool) override {
    std::vector<RoundedPoint> points = Distinct(ring);
    while (points.size() > 1 && points.back() == points.front()) points.pop_back();
    if (points.size() < 3) return;
    std::string name = Name(layer);
    if (name == "5" || name == "7" || name == "3") {
      points.push_back(points.front());
      Segments(name, points);
      return;
    }
    layers[name].areas.push_back(points);
    ++entities;
  }
  void OnOpenLine(std::string_view layer, std::span<const prepdxf::Point> line) override {
    std::string name = Name(layer);
    if (name != "2") Segments(name, Distinct(line));
  }
  void Segments(const std::string& name, const std::vector<RoundedPoint>& points) {
    LayerContent& content = layers[name];
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const RoundedPoint& a = points[i];
      const RoundedPoint& b = points[i + 1];
      content.segments.push_back({a.first, a.second, b.first, b.second});
      ++entities;
    }
  }
  void OnSkipped(std::string_view, prepdxf::SkipKind) override {}

  static std::string Name(std::string_view layer) {
    return std::string(prepdxf::SafeLayerName(layer).view());
  }

  std::map<std::string, LayerContent> layers;
  long entities = 0;
};

ExpectingSink WhatGdalReports(const fs::path& path) {
  ExpectingSink sink;
  // Opened as prepdxf opens it: its facts and the decoding of its texts come
  // from the same pass.
  prepdxf::DxfFacts facts;
  std::string problem;
  GDALDatasetUniquePtr dataset =
      prepdxf::OpenCheckedDrawing(path.string(), 20'000'000, problem, facts);
  EXPECT_NE(dataset, nullptr) << path << ": " << problem;
  if (dataset == nullptr) return sink;
  prepdxf::WalkOptions options;
  options.annotations = &facts.annotations;
  prepdxf::WalkDrawing(*dataset, options, sink);
  return sink;
}

long NumberAfter(const std::string& text, const std::string& label) {
  std::smatch found;
  if (!std::regex_search(text, found, std::regex(label + "([0-9]+)"))) return -1;
  return std::stol(found[1].str());
}

TEST(CorpusWalk, EveryDrawingConvertsAndReadsBackAsGdalReportsIt) {
  std::vector<fs::path> drawings = CorpusDrawings();
  if (drawings.empty()) GTEST_SKIP() << "no corpus";
  const bool haveOgrinfo = FileExists("/usr/bin/ogrinfo");
  ScratchDir dir;
  const bool haveEzdxf =
      RunProgram("/usr/bin/python3", {"-c", "import ezdxf"}, dir.path().string()).exitCode == 0;
  for (const fs::path& path : drawings) {
    SCOPED_TRACE(path.filename().string());
    const std::string out = dir.File("out.dxf");
    // In the drawing's own units, as GDAL reports them.
    RunResult run = RunPrepdxf({path.string(), out, "--units", "metres"}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ExpectingSink expected = WhatGdalReports(path);
    for (const auto& [key, content] : expected.layers) {
      EXPECT_EQ(ReadBack(out, key), content) << "layer " << key;
    }
    EXPECT_EQ(NumberAfter(run.out, "Written to [^:]*: "), [&] {
      long areas = 0;
      for (const auto& entry : expected.layers)
        areas += static_cast<long>(entry.second.areas.size());
      return areas;
    }());
    if (haveOgrinfo) {
      RunResult info =
          RunProgram("/usr/bin/ogrinfo", {"-ro", "-al", "-so", out}, dir.path().string());
      EXPECT_EQ(NumberAfter(info.out, "Feature Count: "), expected.entities) << info.err;
    }
    if (haveEzdxf) {
      RunResult ez = RunProgram(
          "/usr/bin/python3",
          {"-c",
           "import sys, ezdxf; print('entities', len(ezdxf.readfile(sys.argv[1]).modelspace()))",
           out},
          dir.path().string());
      EXPECT_EQ(NumberAfter(ez.out, "entities "), expected.entities) << ez.err;
    }
  }
}

// Without options no drawing is taken for degrees, and one that its own unit
// empties says which unit that was and how to give another.
TEST(CorpusWalk, NoDrawingIsTakenForDegrees) {
  std::vector<fs::path> drawings = CorpusDrawings();
  if (drawings.empty()) GTEST_SKIP() << "no corpus";
  const std::regex namedUnit("\nUnits: ([a-z ]+), scaled to metres\n");
  ScratchDir dir;
  for (const fs::path& path : drawings) {
    SCOPED_TRACE(path.filename().string());
    RunResult run = RunPrepdxf({path.string(), "out.dxf"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ((run.out + run.err).find("degrees)"), std::string::npos) << run.out << run.err;
    std::smatch unit;
    if (run.out.find("gave no areas and no lines") == std::string::npos ||
        !std::regex_search(run.out, unit, namedUnit)) {
      continue;
    }
    EXPECT_NE(run.out.find("gave no areas and no lines: read in " + unit[1].str() +
                           ", the unit its header names, "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("say so with --units (for example --units metres)"), std::string::npos)
        << run.out;
  }
}

}  // namespace
