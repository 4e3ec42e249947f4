// The layer jobs: the fixed texts of each layer, the configuration values
// that fill them, and the exclude keywords.
#include "layer_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "emitter_run.h"
#include "file_errors.h"

namespace runvane {
namespace {

using namespace emitter_test;

// Nearly every value has a text of its own, so a job filled from the wrong setting shows up as a
// mismatch instead of passing by chance.
ConfigSettings Sample() {
  ConfigSettings s;
  // Sets the text together with the flag that says the configuration gave it.
  auto set = [](ConfigValue& field, const char* text) { field = {text, true}; };
  set(s.aprColor, "c-apr");
  set(s.apr2Color, "c-apr2");
  set(s.surColor, "c-sur");
  set(s.nightLinesColor, "c-nite");
  set(s.linColor, "c-lin");
  set(s.taxyColor, "c-taxy");
  set(s.roadColor, "c-road");
  set(s.aprText, "t-apr");
  set(s.surText, "t-sur");
  set(s.roadTexture, "t-road");
  set(s.aprBrightness, "b-apr");
  set(s.surfaceBrightness, "b-sur");
  set(s.taxiBrightness, "b-taxi");
  set(s.niteLinesBrightness, "b-nite");
  set(s.lineBrightness, "b-lin");
  set(s.tlDots, "d-tl");
  set(s.taxyWidth, "w-taxy");
  // A default fills the value but leaves the flag false.
  s.roadWidth = {"10", false};
  // Empty and not given: these let the table below check the false flags of the second apron and
  // of the night lines' dots.
  s.nlDots = {"", false};
  s.apr2Text = {"", false};
  s.apr2Brightness = {"", false};
  return s;
}

// The layer's fixed texts come first, then the values expected from Sample(). The cases have no
// name generator, so they are numbered in the order listed.
struct JobCase {
  Layer layer;
  const char* layerName;
  const char* layerKey;
  const char* layerNumber;
  const char* colour;
  const char* texture;
  bool textureGiven;
  const char* brightness;
  bool brightnessGiven;
  const char* dots;
  const char* width;
  friend void PrintTo(const JobCase& c, std::ostream* os) { *os << c.layerName; }
};

class LayerJobTest : public ::testing::TestWithParam<JobCase> {};

TEST_P(LayerJobTest, FilledFromTheTable) {
  const JobCase& c = GetParam();
  // These fields belong to the whole pass, not to a layer, and must come through FillLayerJob
  // unchanged.
  LayerJob pass;
  pass.syntax = runvane::OutputSyntax::SceneryMaker;
  pass.refPoint = "45d30m15s, 9d12m5s";
  pass.scale = "1";
  pass.height = "120";
  pass.rotation = "0";
  pass.inputFileName = "demo.dxf";
  // Sample() is a temporary that ends with this statement, while the job's texts are read after
  // it, so they must not refer into those settings.
  LayerJob job = FillLayerJob(c.layer, Sample(), pass);
  EXPECT_EQ(job.syntax, runvane::OutputSyntax::SceneryMaker);
  EXPECT_EQ(job.refPoint.view(), "45d30m15s, 9d12m5s");
  EXPECT_EQ(job.scale.view(), "1");
  EXPECT_EQ(job.height.view(), "120");
  EXPECT_EQ(job.rotation.view(), "0");
  EXPECT_EQ(job.inputFileName.view(), "demo.dxf");
  EXPECT_EQ(job.layerName.view(), c.layerName);
  EXPECT_EQ(job.layerKey.view(), c.layerKey);
  EXPECT_EQ(job.layerNumber.view(), c.layerNumber);
  EXPECT_EQ(job.colour.view(), c.colour);
  EXPECT_EQ(job.texture.view(), c.texture);
  EXPECT_EQ(job.textureGiven, c.textureGiven);
  EXPECT_EQ(job.brightness.view(), c.brightness);
  EXPECT_EQ(job.brightnessGiven, c.brightnessGiven);
  EXPECT_EQ(job.dots.view(), c.dots);
  EXPECT_EQ(job.width.view(), c.width);
  // Both dot flags are checked for every layer, not just the dotted ones: TLDOTS is given in
  // Sample() and NLDOTS is not.
  EXPECT_TRUE(job.taxiDotsGiven);
  EXPECT_FALSE(job.nightDotsGiven);
}

// A key alone does not identify a layer: 4 serves Apron and MarkingLines, 1 serves SecondApron and
// Taxiways. TaxiLines and Taxiways share one brightness setting. The road width arrives as "10"
// although its flag is false, since a default is used like a given value.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerJobTest,
    ::testing::Values(
        JobCase{Layer::Apron, "APRON", "4", "6", "c-apr", "t-apr", true, "b-apr", true, "", ""},
        JobCase{Layer::SecondApron, "APRONS 2", "1", "5", "c-apr2", "", false, "", false, "", ""},
        JobCase{Layer::Surfaces, "SURFACES", "2", "8", "c-sur", "t-sur", true, "b-sur", true, "",
                ""},
        JobCase{Layer::TaxiLines, "TAXILINES", "5", "7", "", "", false, "b-taxi", true, "d-tl", ""},
        JobCase{Layer::NiteLines, "NITELINES", "7", "10", "c-nite", "", false, "b-nite", true, "",
                ""},
        JobCase{Layer::MarkingLines, "", "4", "", "c-lin", "", false, "b-lin", true, "", ""},
        JobCase{Layer::Taxiways, "", "1", "", "c-taxy", "", false, "b-taxi", true, "", "w-taxy"},
        JobCase{Layer::Roads, "", "3", "", "c-road", "t-road", true, "", false, "", "10"}));

// Pairs each layer with the settings member that excludes it, so a new layer with its own keyword
// needs a row here.
TEST(LayerTableTest, EachExcludeKeywordLeavesOutItsLayer) {
  std::pair<Layer, bool ConfigSettings::*> excludes[] = {
      {Layer::Apron, &ConfigSettings::excludeAprons},
      {Layer::SecondApron, &ConfigSettings::excludeAprns2},
      {Layer::Surfaces, &ConfigSettings::excludeSurfaces},
      {Layer::TaxiLines, &ConfigSettings::excludeTaxiLines},
      {Layer::NiteLines, &ConfigSettings::excludeNiteLines},
      {Layer::MarkingLines, &ConfigSettings::excludeLines},
      {Layer::Taxiways, &ConfigSettings::excludeTaxis},
      {Layer::Roads, &ConfigSettings::excludeRoads},
  };
  for (const auto& [layer, flag] : excludes) {
    // Fresh settings in each round keep a single flag set, so the inner loop also proves that the
    // other seven layers stay in.
    ConfigSettings settings;
    settings.*flag = true;
    for (const auto& [other, ignored] : excludes) {
      EXPECT_EQ(LayerExcluded(other, settings), other == layer);
    }
  }
}

// The dot count is resolved once, for both dotted layers: from either
// layer's own text as soon as one of TLDOTS and NLDOTS is given, else 5.
TEST(LayerTableTest, ResolvesTheDotCountOfEachDottedLayer) {
  // With neither keyword given both layers get 5, even though the night text is empty. Once one is
  // given, each layer reads its own text, and a text that is no number gives 0: "8" and "" become
  // 8 and 0. A negative count is passed on as it is, so "-1" stays -1.
  struct Case {
    ConfigValue tlDots, nlDots;
    std::int32_t taxi, night;
  } cases[] = {
      {{"5", false}, {"", false}, 5, 5},  // the check's default leaves the flag false
      {{"8", true}, {"", false}, 8, 0},   // the night lines read their own empty text
      {{"5", false}, {"3", true}, 5, 3},
      {{"-1", true}, {"x", true}, -1, 0},
  };
  for (const Case& c : cases) {
    ConfigSettings settings;
    settings.tlDots = c.tlDots;
    settings.nlDots = c.nlDots;
    // An empty pass is enough, as the count is expected to come from the settings alone.
    EXPECT_EQ(FillLayerJob(Layer::TaxiLines, settings, LayerJob{}).dotCount, c.taxi);
    EXPECT_EQ(FillLayerJob(Layer::NiteLines, settings, LayerJob{}).dotCount, c.night);
  }
}

// One entity of the row's kind and key, its points at (x, y).
std::string OneEntity(const LayerRow& row, const std::string& x, const std::string& y) {
  // The row decides the entity kind its emitter is fed. Both points coincide, so x and y are the
  // only coordinates in the drawing.
  if (row.entities == scenery::EntityKind::Polyline) {
    return DxfDrawing(DxfPolyline(row.layerKey, {{x, y}, {x, y}}));
  }
  return DxfDrawing(DxfLine(row.layerKey, x, y, x, y));
}

// Whether the layer's emitter refuses the drawing's coordinates.
bool Refuses(Layer layer, const std::string& drawing) {
  // Declared first and so destroyed last, after the reader and the output file that work in this
  // folder.
  ScratchDir dir;
  WriteBytes(dir.File("drawing.dxf"), drawing);
  scenery::DxfReader dxf;
  scenery::OutputFile out;
  // An ASSERT would not compile here, since it returns without a value from a function that
  // returns bool.
  EXPECT_TRUE(dxf.Open(dir.File("drawing.dxf")) && out.Create(dir.File("out.txt")));
  LayerJob job = TableJob(layer, OutputSyntax::Scasm);
  // The job holds plain pointers to these locals, which must outlive the EmitLayer call.
  job.dxfFile = &dxf;
  job.outFile = &out;
  // A coordinate error is the one outcome counted as a refusal; another exception passes through
  // and fails the test instead of looking like one.
  try {
    EmitLayer(layer, job);
  } catch (const scenery::CoordinateError&) {
    return true;
  }
  return false;
}

// Each row against the block its emitter writes: the title line, the words
// of the "Processed:" line, and the coordinate columns the row's range is
// taken from: a number at either edge is written whole, one past it refused.
TEST(LayerTableTest, EachRowMatchesItsEmittersBlock) {
  for (Layer layer : kAllLayers) {
    const LayerRow& row = LayerRowOf(layer);
    SCOPED_TRACE(row.title);
    const std::string lowest = std::to_string(row.Coordinates().lowest);
    const std::string highest = std::to_string(row.Coordinates().highest);
    std::string title = ";-----------[ " + std::string(row.title) + " ]";
    // Pads with dashes to the row's full line length; a length shorter than the title text would
    // cut it.
    title.resize(static_cast<std::size_t>(row.titleLineLength), '-');
    for (OutputSyntax syntax :
         {OutputSyntax::Scasm, OutputSyntax::SceneryMaker, OutputSyntax::BglComp}) {
      SCOPED_TRACE(SyntaxName(syntax));
      EmitResult result =
          RunEmitter(row.emitter, TableJob(layer, syntax), OneEntity(row, lowest, highest));
      // The 4 counts the two line ends around the title: a title line of 76 characters is compared
      // as the first 80 bytes.
      EXPECT_EQ(result.output.substr(0, title.size() + 4), "\r\n" + title + "\r\n");
      // The words follow the count directly, so the row's text has to bring its own leading space.
      EXPECT_EQ(result.console, "Processed:      1" + std::string(row.reportWords) + "\n");
      EXPECT_NE(result.output.find(lowest), std::string::npos) << result.output;
      EXPECT_NE(result.output.find(highest), std::string::npos) << result.output;
    }
    // The LL makes the arithmetic at least 64 bits wide, so a range that ends at the limit of a
    // 32-bit integer can still be passed by one without overflow.
    const std::string belowLowest = std::to_string(row.Coordinates().lowest - 1LL);
    const std::string aboveHighest = std::to_string(row.Coordinates().highest + 1LL);
    // One coordinate is out of range at a time, the low side on x and the high side on y, with 0
    // for the other. The last check uses both edges themselves, which must be accepted, so the
    // limit lies exactly between the two.
    EXPECT_TRUE(Refuses(layer, OneEntity(row, belowLowest, "0")));
    EXPECT_TRUE(Refuses(layer, OneEntity(row, "0", aboveHighest)));
    EXPECT_FALSE(Refuses(layer, OneEntity(row, lowest, highest)));
  }
}

}  // namespace
}  // namespace runvane
