// Every corpus drawing converts, and what the translators read back from the
// result is what GDAL reports for the source, each shape as the kind its layer
// is read as and without points that round alike; other readers agree on the
// counts. A drawing none of whose layers is a translator's key names them and
// fails, and is converted again with its first layer mapped to "4".
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/dxf_names.h"
#include "base/layer_names.h"
#include "base/shape_kind.h"
#include "input/checked_open.h"
#include "input/gdal_session.h"
#include "prepdxf_run.h"
#include "shapes/drawing_walk.h"
#include "text_pattern.h"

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

// GDAL's points for the source, per written layer, rounded as the translators
// round; `mapped` is the source layer written on "4".
class ExpectingSink : public prepdxf::DrawingSink {
 public:
  explicit ExpectingSink(std::string mapped) : mapped_(std::move(mapped)) {}

  void OnArea(std::string_view layer, std::span<const prepdxf::Point> ring, bool) override {
    std::vector<RoundedPoint> points = Distinct(ring);
    while (points.size() > 1 && points.back() == points.front()) points.pop_back();
    if (points.size() < 3) return;
    std::string name = Name(layer);
    sources.try_emplace(name, layer);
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
    if (name == "2") return;
    std::vector<RoundedPoint> points = Distinct(line);
    if (points.size() > 1) sources.try_emplace(name, layer);
    Segments(name, points);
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

  // The layer as OUT spells it, which is what the translators compare.
  std::string Name(std::string_view layer) const {
    if (!mapped_.empty() && layer == mapped_) return "4";
    return prepdxf::DxfNameEncoded(prepdxf::SafeLayerName(layer));
  }

  // The first source layer of each written layer that holds something.
  std::string FirstSource() const {
    return sources.empty() ? std::string() : sources.begin()->second;
  }

  bool AnyOnKeyLayer() const {
    for (const auto& entry : sources) {
      if (prepdxf::IsFeatureKey(entry.first)) return true;
    }
    return false;
  }

  std::map<std::string, LayerContent> layers;
  std::map<std::string, std::string> sources;
  long entities = 0;

 private:
  std::string mapped_;
};

ExpectingSink WhatGdalReports(const fs::path& path, const std::string& mapped = {}) {
  ExpectingSink sink(mapped);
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
  const std::optional<TextPattern::Match> found = TextPattern(label + "([0-9]+)").First(text);
  if (!found) return -1;
  return std::stol(found->groups[1]);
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
    fs::remove(out);
    // In the drawing's own units, as GDAL reports them.
    std::vector<std::string> args = {path.string(), out, "--units", "metres"};
    RunResult run = RunPrepdxf(args, dir.path().string());
    ExpectingSink expected = WhatGdalReports(path);
    if (!expected.AnyOnKeyLayer()) {
      ASSERT_EQ(run.exitCode, 4) << run.out << run.err;
      EXPECT_FALSE(FileExists(out));
      const std::string first = expected.FirstSource();
      if (first.empty()) {
        // GDAL reads nothing but texts of a damaged drawing.
        EXPECT_NE(run.out.find("Warning: the drawing gave no areas and no lines\n"),
                  std::string::npos);
        continue;
      }
      EXPECT_NE(run.out.find("give each its key with --layer NAME=KEY"), std::string::npos);
      for (const auto& [name, source] : expected.sources) {
        EXPECT_NE(run.out.find("\n  " + source), std::string::npos) << name << "\n" << run.out;
      }
      args.insert(args.end(), {"--layer", first + "=4"});
      run = RunPrepdxf(args, dir.path().string());
      expected = WhatGdalReports(path, first);
    }
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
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
  const TextPattern namedUnit("\nUnits: ([a-z ]+), scaled to metres\n");
  ScratchDir dir;
  for (const fs::path& path : drawings) {
    SCOPED_TRACE(path.filename().string());
    RunResult run = RunPrepdxf({path.string(), "out.dxf"}, dir.path().string());
    // Converted; or nothing reached a translator's layer, and the console says
    // how to give the layers their keys, or which unit emptied the drawing, or
    // that the drawing held no shape at all (a damaged one of texts only).
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 4) << run.out << run.err;
    if (run.exitCode == 4) {
      EXPECT_TRUE(run.out.find("--layer NAME=KEY") != std::string::npos ||
                  run.out.find("say so with --units") != std::string::npos ||
                  run.out.find("Warning: the drawing gave no areas and no lines\n") !=
                      std::string::npos)
          << run.out;
    }
    EXPECT_EQ((run.out + run.err).find("degrees)"), std::string::npos) << run.out << run.err;
    if (run.out.find("gave no areas and no lines") == std::string::npos) continue;
    const std::optional<TextPattern::Match> unit = namedUnit.First(run.out);
    if (!unit) continue;
    EXPECT_NE(run.out.find("gave no areas and no lines: read in " + unit->groups[1] +
                           ", the unit its header names, "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("say so with --units (for example --units metres)"), std::string::npos)
        << run.out;
  }
}

}  // namespace
