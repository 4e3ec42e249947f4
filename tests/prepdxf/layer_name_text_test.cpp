// Layer names as users' drawings hold them: shown in their printable form by
// the listing, the rename warning and the report; mapped by --layer in
// either notation; spelt by OUT in ASCII (\U+XXXX beyond it) and read back
// whole, by prepdxf and by another reader.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

// An R2000 drawing in metres, code page Windows-1252, one LINE per layer name
// (as the file's bytes give it), 10 units apart.
std::string R2000Drawing(const std::vector<std::string>& layers) {
  std::string text =
      LfLines({"  0", "SECTION",      "  2", "HEADER",    "  9", "$ACADVER",  "  1", "AC1015",
               "  9", "$DWGCODEPAGE", "  3", "ANSI_1252", "  9", "$INSUNITS", " 70", "6",
               "  0", "ENDSEC",       "  0", "SECTION",   "  2", "ENTITIES"});
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const std::string x = std::to_string(10 * i);
    text += LfLines({"  0", "LINE",
                     "  5", std::to_string(30 + i),
                     "100", "AcDbEntity",
                     "  8", layers[i],
                     "100", "AcDbLine",
                     " 10", x,
                     " 20", "0",
                     " 30", "0",
                     " 11", x,
                     " 21", "5",
                     " 31", "0"});
  }
  return text + LfLines({"  0", "ENDSEC", "  0", "EOF"});
}

// Names of each kind: Windows-1252 bytes, raw controls, DXF's \U+XXXX for a
// line break, a C1 control, a right-to-left override and Greek letters, and
// a backslash that is no notation at all.
const std::vector<std::string> kLayers = {
    "Stra\xDF"
    "e",
    "Apron\x1B]0;owned\a",
    R"(Taxi\U+000D\U+000AWarning: forged)",
    "Road\x7F",
    R"(Edge\U+009B2J)",
    R"(Gate\U+202Ecba)",
    R"(\U+039B\U+0391)",
    R"(Pit\x41)",
};

// The same layers as the console shows them.
const std::vector<std::string> kShown = {
    "Stra\xC3\x9F"
    "e",
    R"(Apron\U+001B]0;owned\U+0007)",
    R"(Taxi\U+000D\U+000AWarning: forged)",
    R"(Road\U+007F)",
    R"(Edge\U+009B2J)",
    R"(Gate\U+202Ecba)",
    "\xCE\x9B\xCE\x91",
    R"(Pit\x41)",
};

// GeoJSON exports of CAD drawings keep the layer as a field; these hold
// bytes that are no UTF-8: Latin-1, a C1 control of an 8-bit code page, a
// character cut short.
std::string GeoJsonLayers() {
  std::string text = R"({"type": "FeatureCollection", "features": [)";
  int x = 0;
  for (const char* layer : {"Stra\xDF"
                            "e",
                            "Bay\x9B", "Ramp \xE2\x80"}) {
    x += 10;
    if (x > 10) text += ",";
    text += "\n" + std::string(R"({"type": "Feature", "properties": {"Layer": ")") + layer +
            R"("}, "geometry": {"type": "LineString", "coordinates": [[)" + std::to_string(x) +
            ", 0], [" + std::to_string(x) + ", 5]]}}";
  }
  return text + "\n]}\n";
}

TEST(LayerNameText, ListingShowsEveryNameInItsPrintableForm) {
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), R2000Drawing(kLayers));
  WriteBytes(dir.File("site.geojson"), GeoJsonLayers());
  RunResult drawing = RunPrepdxf({"site.dxf", "--list-layers"}, dir.path().string());
  ASSERT_EQ(drawing.exitCode, 0) << drawing.err;
  EXPECT_EQ(
      drawing.out,
      LfLines({"Layers of site.dxf: 8", "Layer " + kShown[0] + ": 1 open lines",
               "Layer " + kShown[1] + " (written as Apron_]0;owned): 1 open lines",
               "Layer " + kShown[2] + " (written as Taxi__Warning: forged): 1 open lines",
               "Layer " + kShown[3] + " (written as Road): 1 open lines",
               "Layer " + kShown[4] + ": 1 open lines", "Layer " + kShown[5] + ": 1 open lines",
               "Layer " + kShown[6] + ": 1 open lines", "Layer " + kShown[7] + ": 1 open lines"}));
  RunResult map = RunPrepdxf({"site.geojson", "--list-layers"}, dir.path().string());
  ASSERT_EQ(map.exitCode, 0) << map.err;
  EXPECT_EQ(map.out, LfLines({"Layers of site.geojson: 3",
                              R"(Layer Stra\xDFe (written as Stra_e): 1 open lines)",
                              R"(Layer Bay\x9B (written as Bay_): 1 open lines)",
                              R"(Layer Ramp \xE2\x80 (written as Ramp __): 1 open lines)"}));
}

// A CAD program's R12 drawing whose one layer is named in DXF's notation
// (Greek) and in Latin-1 bytes, read as the code page GDAL takes by default.
TEST(LayerNameText, RealDrawingNamedInTheNotation) {
  const std::string path = std::string(CORPUS_DIR) + "/real/ezdxf-ascii-r12-unicode-layer.dxf";
  if (!FileExists(path)) GTEST_SKIP() << "no corpus";
  ScratchDir dir;
  RunResult run = RunPrepdxf({path, "--list-layers"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            LfLines({"Layers of " + path + ": 1",
                     "Layer \xCE\x9B\xCE\x91\xCE\x93\xCE\x95\xCE\xA1\xC3\x84\xC3\x9C\xC3\x96: "
                     "2 open lines, 1 texts"}));
}

// One LINE of OUT as prepdxf writes it.
std::string OutLine(int handle, const std::string& layer, int x) {
  const std::string at = std::to_string(x);
  return Lines({"  0", "LINE", "  5", std::to_string(handle), "  8", layer, " 10", at, " 20", "0",
                " 30", "0", " 11", at, " 21", "5", " 31", "0"});
}

// OUT from its ENTITIES section on.
std::string Entities(const std::string& out) {
  std::size_t at = out.find("ENTITIES\r\n");
  return at == std::string::npos ? out : out.substr(at);
}

TEST(LayerNameText, OutSpellsNamesInAsciiAndReadsThemBack) {
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), R2000Drawing(kLayers));
  RunResult run =
      RunPrepdxf({"site.dxf", "out.dxf", "--layer", R"(Gate\U+202Ecba=1)"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& line :
       {"Warning: layer \"" + kShown[1] +
            "\" is written as \"Apron_]0;owned\" so that the "
            "translators cannot misread it\n",
        "Warning: layer \"" + kShown[2] +
            "\" is written as \"Taxi__Warning: forged\" so that "
            "the translators cannot misread it\n",
        "Warning: layer \"" + kShown[3] +
            "\" is written as \"Road\" so that the translators "
            "cannot misread it\n",
        "Layer " + kShown[0] + ": 0 areas, 1 lines\n",
        "Layer " + kShown[4] + ": 0 areas, 1 lines\n", std::string("Layer 1: 0 areas, 1 lines\n"),
        "Layer " + kShown[6] + ": 0 areas, 1 lines\n",
        std::string(R"(Layer Pit\x41: 0 areas, 1 lines)") + "\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }
  const std::string out = ReadBytes(dir.File("out.dxf"));
  EXPECT_EQ(Entities(out),
            Lines({"ENTITIES"}) + OutLine(100, R"(Stra\U+00DFe)", 0) +
                OutLine(101, "Apron_]0;owned", 10) + OutLine(102, "Taxi__Warning: forged", 20) +
                OutLine(103, "Road", 30) + OutLine(104, R"(Edge\U+009B2J)", 40) +
                OutLine(105, "1", 50) + OutLine(106, R"(\U+039B\U+0391)", 60) +
                OutLine(107, R"(Pit\x41)", 70) + Lines({"  0", "ENDSEC", "  0", "EOF"}));
  // The translators select by key as before.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), (LayerContent{{}, {{50, 0, 50, 5}}}));

  // Read again, OUT names its layers as the first run wrote them, and comes
  // out of a second run as it went in.
  RunResult listing = RunPrepdxf({"out.dxf", "--list-layers"}, dir.path().string());
  ASSERT_EQ(listing.exitCode, 0) << listing.err;
  EXPECT_EQ(listing.out,
            LfLines({"Layers of out.dxf: 8", "Layer " + kShown[0] + ": 1 open lines",
                     "Layer Apron_]0;owned: 1 open lines",
                     "Layer Taxi__Warning: forged: 1 open lines", "Layer Road: 1 open lines",
                     "Layer " + kShown[4] + ": 1 open lines", "Layer 1: 1 open lines",
                     "Layer " + kShown[6] + ": 1 open lines", R"(Layer Pit\x41: 1 open lines)"}));
  RunResult again = RunPrepdxf({"out.dxf", "again.dxf", "--units", "metres"}, dir.path().string());
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(ReadBytes(dir.File("again.dxf")), out);

  // ezdxf, recovering a drawing, reads the names in the same notation.
  if (RunProgram("/usr/bin/python3", {"-c", "import ezdxf"}, dir.path().string()).exitCode != 0) {
    GTEST_SKIP() << "no ezdxf";
  }
  RunResult ez =
      RunProgram("/usr/bin/python3",
                 {"-c",
                  "import sys\nfrom ezdxf import recover\ndoc, _ = recover.readfile(sys.argv[1])\n"
                  "for e in doc.modelspace(): print(ascii(e.dxf.layer))",
                  "out.dxf"},
                 dir.path().string());
  EXPECT_EQ(ez.out,
            LfLines({R"('Stra\xdfe')", "'Apron_]0;owned'", "'Taxi__Warning: forged'", "'Road'",
                     R"('Edge\x9b2J')", "'1'", R"('\u039b\u0391')", R"('Pit\\x41')"}))
      << ez.err;
}

struct NotationCase {
  const char* label;
  const char* source;  // which fixture
  std::string layer;   // as --layer names it
  int x;               // where that layer's line stands
  friend void PrintTo(const NotationCase& c, std::ostream* os) { *os << c.label; }
};

class LayerNotationTest : public testing::TestWithParam<NotationCase> {};

// --layer takes a name as the listing shows it, with \xHH for bytes, or as
// the drawing has it; the mapped layer's line lands on key 4.
TEST_P(LayerNotationTest, MapsTheLayerItNames) {
  const NotationCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), R2000Drawing(kLayers));
  WriteBytes(dir.File("site.geojson"), GeoJsonLayers());
  RunResult run = RunPrepdxf({c.source, "out.dxf", "--units", "metres", "--layer", c.layer + "=4"},
                             dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("was not used"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), (LayerContent{{}, {{c.x, 0, c.x, 5}}}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, LayerNotationTest,
    testing::Values(
        NotationCase{"AsTheDrawingHasIt", "site.dxf",
                     "Stra\xC3\x9F"
                     "e",
                     0},
        NotationCase{"CodePointOfALetter", "site.dxf", R"(Stra\U+00DFe)", 0},
        NotationCase{"BytesOfALetter", "site.dxf", R"(Stra\xC3\x9Fe)", 0},
        NotationCase{"CodePointsOfControls", "site.dxf", R"(Apron\U+001B]0;owned\U+0007)", 10},
        NotationCase{"BytesOfControls", "site.dxf", R"(Apron\x1b]0;owned\x07)", 10},
        NotationCase{"LineBreak", "site.dxf", R"(Taxi\U+000D\U+000AWarning: forged)", 20},
        NotationCase{"Delete", "site.dxf", R"(Road\U+007F)", 30},
        NotationCase{"C1Control", "site.dxf", R"(Edge\U+009B2J)", 40},
        NotationCase{"Override", "site.dxf", R"(Gate\U+202Ecba)", 50},
        NotationCase{"OverrideAsTyped", "site.dxf",
                     "Gate\xE2\x80\xAE"
                     "cba",
                     50},
        NotationCase{"LiteralBackslash", "site.dxf", R"(Pit\x41)", 70},
        NotationCase{"Latin1Byte", "site.geojson", R"(Stra\xDFe)", 10},
        NotationCase{"C1Byte", "site.geojson", R"(Bay\x9B)", 20},
        NotationCase{"CutCharacter", "site.geojson", R"(Ramp \xE2\x80)", 30}),
    [](const testing::TestParamInfo<NotationCase>& param) {
      return std::string(param.param.label);
    });

}  // namespace
