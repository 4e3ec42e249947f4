// Names in DXF's notation for characters beyond ASCII: read back from
// \U+XXXX, and spelt in it so that OUT holds ASCII only.
#include "base/dxf_names.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <string>
#include <vector>

#include "input/gdal_session.h"
#include "prepdxf_run.h"
#include "shapes/drawing_walk.h"

namespace {

struct SpellingCase {
  std::string name;      // as prepdxf has it, in UTF-8
  std::string spelling;  // as OUT writes it
};

TEST(DxfNames, SpeltInAsciiAndReadBack) {
  const std::vector<SpellingCase> cases = {
      {"APRON 4", "APRON 4"},
      {R"(C:\plans\x41)", R"(C:\plans\x41)"},
      {"Stra\xC3\x9F"
       "e",
       R"(Stra\U+00DFe)"},
      {"Rollweg S\xC3\xBC"
       "d",
       R"(Rollweg S\U+00FCd)"},
      {"\xCE\x9B\xCE\x91\xCE\x93\xCE\x95\xCE\xA1\xC3\x84\xC3\x9C\xC3\x96",
       R"(\U+039B\U+0391\U+0393\U+0395\U+03A1\U+00C4\U+00DC\U+00D6)"},
      {"\xE6\xBB\x91\xE8\xA1\x8C\xE9\x81\x93", R"(\U+6ED1\U+884C\U+9053)"},
      {"\xF0\x9F\x9B\xAB", R"(\U+D83D\U+DEEB)"},  // beyond U+FFFF: a surrogate pair
      {"A\xC2\x85\xE2\x80\xAE"
       "B",
       R"(A\U+0085\U+202EB)"},
  };
  for (const SpellingCase& c : cases) {
    EXPECT_EQ(prepdxf::DxfNameEncoded(c.name), c.spelling) << c.spelling;
    EXPECT_EQ(prepdxf::DxfNameDecoded(c.spelling), c.name) << c.spelling;
  }
}

TEST(DxfNames, BytesThatAreNoUtf8AreNotSpelt) {
  EXPECT_EQ(prepdxf::DxfNameEncoded("Stra\xDF"
                                    "e\xC3"),
            "Stra_e_");
}

TEST(DxfNames, OnlyTheDxfNotationIsRead) {
  const std::vector<SpellingCase> cases = {
      {"\xC3\x9F\xC3\x9F", R"(\U+00df\U+00DF)"},
      {"\x1B[2J", R"(\U+001B[2J)"},
      // A lone surrogate, a short or misspelt notation, another notation.
      {R"(\U+D83D \U+DEEB \U+12 \u+00DF \U+00G1 \xDF \)",
       R"(\U+D83D \U+DEEB \U+12 \u+00DF \U+00G1 \xDF \)"},
  };
  for (const SpellingCase& c : cases) {
    EXPECT_EQ(prepdxf::DxfNameDecoded(c.spelling), c.name) << c.spelling;
  }
}

// The source layers a walk hands on.
struct LayerNames : prepdxf::DrawingSink {
  void OnArea(std::string_view layer, std::span<const prepdxf::Point>, bool) override {
    names.emplace_back(layer);
  }
  void OnOpenLine(std::string_view layer, std::span<const prepdxf::Point>) override {
    names.emplace_back(layer);
  }
  void OnSkipped(std::string_view layer, prepdxf::SkipKind) override { names.emplace_back(layer); }
  std::vector<std::string> names;
};

// GDAL (3.6) hands a DXF's names on as written; the walk reads the notation
// in DXF names only, not in a field of another format that happens to hold it.
TEST(DxfNames, TheWalkReadsTheNotationOfDxfNames) {
  testing_support::ScratchDir dir;
  const std::string spelt = R"(Stra\U+00DFe)";
  testing_support::WriteBytes(
      dir.File("site.dxf"),
      prepdxf_test::LfDrawing(prepdxf_test::LfLines(
          {"  0", "LINE", "  8", spelt, " 10", "0", " 20", "0", " 11", "5", " 21", "0"})));
  testing_support::WriteBytes(
      dir.File("site.geojson"),
      R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": )"
      R"({"Layer": "Stra\\U+00DFe"}, "geometry": {"type": "LineString", )"
      R"("coordinates": [[0, 0], [5, 0]]}}]})");
  GDALDatasetUniquePtr dxf = prepdxf::OpenDrawing(dir.File("site.dxf"));
  ASSERT_NE(dxf, nullptr);
  OGRLayer* layer = dxf->GetLayer(0);
  OGRFeatureUniquePtr feature(layer->GetNextFeature());
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(std::string(feature->GetFieldAsString("Layer")), spelt);

  LayerNames fromDxf;
  prepdxf::WalkDrawing(*dxf, prepdxf::WalkOptions{}, fromDxf);
  EXPECT_EQ(fromDxf.names, std::vector<std::string>{"Stra\xC3\x9F"
                                                    "e"});
  GDALDatasetUniquePtr geojson = prepdxf::OpenDrawing(dir.File("site.geojson"));
  ASSERT_NE(geojson, nullptr);
  LayerNames fromGeoJson;
  prepdxf::WalkDrawing(*geojson, prepdxf::WalkOptions{}, fromGeoJson);
  EXPECT_EQ(fromGeoJson.names, std::vector<std::string>{spelt});
}

}  // namespace
