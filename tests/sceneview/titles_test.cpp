// Each shape of the picture carries a title that names its feature and the
// drawing line where its entity starts, so that a browser shows where to
// look in the drawing; the selected entities lie far apart in a drawing
// larger than the reader's buffer, with every kind of line end.
#include <gtest/gtest.h>

#include <vector>

#include "sceneview_run.h"
#include "text_pattern.h"

namespace {

using namespace sceneview_test;

// The lines begun in `text`: a CR LF, a lone CR and a lone LF each end one.
int LinesIn(std::string_view text) {
  int ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++ends;
    }
  }
  return ends;
}

std::string WithLineEnds(const std::string& text, std::string_view ending) {
  return ReplacedText(text, "\r\n", ending);
}

// Builds a drawing entity by entity and notes the line of each one.
class TitledDrawing {
 public:
  TitledDrawing() : text_(Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"})) {}
  // Entities no feature selects, ended by `ending`.
  void Others(int count, std::string_view ending) {
    const std::string other = WithLineEnds(
        DxfLine("9", "1.5", "2.5", "3.5", "4.5") + DxfPolyline("WALLS", {{"0", "0"}, {"5", "5"}}),
        ending);
    for (int i = 0; i < count; ++i) text_ += other;
  }
  // A selected entity: the title its shape carries.
  std::string Add(const std::string& entity, std::string_view feature, std::string_view kind) {
    const int line = LinesIn(text_) + 1;
    text_ += entity;
    return std::string(feature) + ": " + std::string(kind) + ", drawing line " +
           std::to_string(line);
  }
  std::string Text() const { return text_ + Lines({"ENDSEC", "  0", "EOF"}); }

 private:
  std::string text_;
};

std::vector<std::string> Titles(const std::string& picture) {
  std::vector<std::string> titles;
  static const TextPattern title("<title>([^<]*)</title>");
  for (const TextPattern::Match& match : title.Every(picture)) titles.push_back(match.groups[1]);
  return titles;
}

const std::string kReference = Lines(
    {"DEGLAT 45", "MINLAT 30", "SECLAT 15", "DEGLON 9", "MINLON 12", "SECLON 5", "HEIGHT 120"});

TEST(TitlesTest, EachShapeNamesItsFeatureAndTheLineOfItsEntity) {
  TitledDrawing drawing;
  drawing.Others(900, "\r\n");
  const std::string road = drawing.Add(DxfLine("3", "0", "0", "90", "0"), "ROADS", "LINE");
  drawing.Others(1200, "\n");
  const std::string apron =
      drawing.Add(WithLineEnds(DxfPolyline("4", {{"0", "0"}, {"40", "0"}, {"40", "30"}}), "\n"),
                  "APRONS", "POLYLINE");
  // A dotted line of no length is a single dot: 4 pixels of a 119 m view
  // (90 m, 4.5 a side and half the 20 m taxiway) across.
  const std::string dot =
      drawing.Add(DxfLine("5", "10", "10", "10", "10"), "TAXIWAYS DOTTED LINES", "LINE");
  drawing.Others(1500, "\r");
  const std::string taxiway = drawing.Add(DxfLine("1", "0", "50", "90", "50"), "TAXIWAYS", "LINE");
  const std::string secondRoad = drawing.Add(DxfLine("3", "0", "90", "90", "90"), "ROADS", "LINE");
  ASSERT_GT(drawing.Text().size(), 400000u);

  ScratchDir dir;
  const std::string cfg = Lines({"INPUT drawing.dxf", "OUTPUT out.sca"}) + kReference +
                          Lines({"TAXYWIDTH 20", "ROADWIDTH 10"});
  RunResult run = DrawWithCfg(dir, cfg, drawing.Text());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string picture = ReadBytes(dir.File("picture.svg"));
  // In the SCASM output's layer order, each layer's entities in file order.
  EXPECT_EQ(Titles(picture), (std::vector<std::string>{apron, dot, taxiway, road, secondRoad}));
  EXPECT_NE(picture.find(R"(r="0.3" stroke="none"><title>)" + dot + "</title></circle>"),
            std::string::npos);
}

// The Airport picture's polygons count at their key, as the Airport file does.
TEST(TitlesTest, TheAirportPolygonsNameTheirGroups) {
  TitledDrawing drawing;
  const std::string surface =
      drawing.Add(DxfPolyline("2", {{"0", "0"}, {"9", "0"}, {"9", "9"}}), "SURFACES", "POLYLINE");
  drawing.Others(1000, "\r\n");
  const std::string second = drawing.Add(DxfPolyline("1", {{"20", "0"}, {"29", "0"}, {"29", "9"}}),
                                         "APRONS 2", "POLYLINE");
  const std::string apron =
      drawing.Add(DxfPolyline("4", {{"0", "20"}, {"9", "20"}, {"9", "29"}}), "APRONS", "POLYLINE");
  ScratchDir dir;
  RunResult run = DrawWithCfg(
      dir, Lines({"INPUT drawing.dxf", "AIRPORTOUT out.apt", "APRCOLOR 2", "APR2COLOR 3"}),
      drawing.Text(), {"--airport"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Titles(ReadBytes(dir.File("picture.svg"))),
            (std::vector<std::string>{apron, second, surface}));
}

}  // namespace
