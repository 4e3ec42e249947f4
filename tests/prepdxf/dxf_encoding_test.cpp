// How a drawing's texts are decoded: R2007 and later as UTF-8, earlier ones
// by their code page; the layer listing, --layer and the console all see the
// decoded names.
#include "input/dxf_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

struct EncodingCase {
  const char* version;
  const char* codePage;
  const char* encoding;
};

TEST(DxfEncoding, ByVersionThenCodePage) {
  const std::vector<EncodingCase> cases = {
      {"AC1021", "", "UTF-8"},
      {"AC1024", "ANSI_1252", "UTF-8"},
      {"AC1032", "dos866", "UTF-8"},
      {"AC1018", "ANSI_1251", "CP1251"},
      {"AC1009", "ansi_1250", "CP1250"},
      {"AC1014", "DOS850", "CP850"},
      {"AC1015", "MAC-ROMAN", "MACINTOSH"},
      {"AC1009", "ISO8859-2", "ISO-8859-2"},
      {"AC1009", "ANSI_932", "CP932"},
      {"AC1009", "", "CP1252"},
      {"", "", "CP1252"},
      {"AC1009", "EBCDIC", "CP1252"},
      // No release number: the code page rules.
      {"AC10x4", "ANSI_1253", "CP1253"},
  };
  for (const EncodingCase& c : cases) {
    prepdxf::DxfFacts facts;
    facts.version = c.version;
    facts.codePage = c.codePage;
    facts.nonAsciiText = true;
    facts.bytes80To9F = true;
    EXPECT_EQ(prepdxf::TextEncodingOf(facts), c.encoding) << c.version << " " << c.codePage;
  }
}

// GDAL decodes Latin-1 by itself, so it is chosen wherever it reads the text
// alike: no byte above 0x7F, or none from 0x80 to 0x9F in the Western code page.
TEST(DxfEncoding, Latin1WhereItReadsAlike) {
  struct Case {
    const char* codePage;
    bool nonAscii;
    bool bytes80To9F;
    const char* encoding;
  };
  for (const Case& c :
       {Case{"ANSI_1251", false, false, "ISO-8859-1"}, Case{"ANSI_1251", true, false, "CP1251"},
        Case{"ANSI_1252", true, false, "ISO-8859-1"}, Case{"", true, false, "ISO-8859-1"},
        Case{"ANSI_1252", true, true, "CP1252"}}) {
    prepdxf::DxfFacts facts;
    facts.version = "AC1015";
    facts.codePage = c.codePage;
    facts.nonAsciiText = c.nonAscii;
    facts.bytes80To9F = c.bytes80To9F;
    EXPECT_EQ(prepdxf::TextEncodingOf(facts), c.encoding) << c.codePage << " " << c.nonAscii;
  }
}

struct DecodingCase {
  const char* label;
  const char* version;   // null: no header
  const char* codePage;  // null: none named
  std::string apronBytes;
  std::string apron;  // as the user types it
  std::string taxiwayBytes;
  std::string taxiway;
};

// One line on each of the two layers.
std::string DrawingOf(const DecodingCase& c) {
  std::string header;
  if (c.version != nullptr) {
    header = LfLines({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", c.version});
    if (c.codePage != nullptr) header += LfLines({"  9", "$DWGCODEPAGE", "  3", c.codePage});
    header += LfLines({"  0", "ENDSEC"});
  }
  return header + LfLines({"  0", "SECTION", "  2", "ENTITIES"}) +
         LfLines({"  0", "LINE", "  8", c.apronBytes, " 10", "0", " 20", "0", " 11", "500", " 21",
                  "0"}) +
         LfLines({"  0", "LINE", "  8", c.taxiwayBytes, " 10", "0", " 20", "200", " 11", "800",
                  " 21", "200"}) +
         LfLines({"  0", "ENDSEC", "  0", "EOF"});
}

class DecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, NamesAreListedAndMappedAsTyped) {
  const DecodingCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), DrawingOf(c));
  RunResult list = RunPrepdxf({"site.dxf", "--list-layers"}, dir.path().string());
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, "Layers of site.dxf: 2\nLayer " + c.apron + ": 1 open lines\nLayer " +
                          c.taxiway + ": 1 open lines\n");
  RunResult run =
      RunPrepdxf({"site.dxf", "out.dxf", "--layer", c.apron + "=3", "--layer", c.taxiway + "=1"},
                 dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("was not used"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nLayer 3: 0 areas, 1 lines\nLayer 1: 0 areas, 1 lines\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "3"), (LayerContent{{}, {{0, 0, 500, 0}}}));
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), (LayerContent{{}, {{0, 200, 800, 200}}}));
}

// Bytes in octal: a hex escape would take the letter after it.
INSTANTIATE_TEST_SUITE_P(
    Drawings, DecodingTest,
    testing::Values(
        // R2010 writes UTF-8 whatever its code page says.
        DecodingCase{"R2010", "AC1024", "ANSI_1252", "Stra\303\237e", "Stra\303\237e",
                     "Rollweg S\303\274d", "Rollweg S\303\274d"},
        // The en dash is 0x96 in Windows' Western code page, a control in Latin-1.
        DecodingCase{"R12Western", "AC1009", "ANSI_1252", "Vorfeld \226 Nord",
                     "Vorfeld \342\200\223 Nord", "Stra\337e", "Stra\303\237e"},
        DecodingCase{"R12Cyrillic", "AC1009", "ANSI_1251", "\317\345\360\360\356\355",
                     "\320\237\320\265\321\200\321\200\320\276\320\275", "\320\317-1",
                     "\320\240\320\237-1"},
        DecodingCase{"R14Dos", "AC1014", "DOS850", "Stra\341e", "Stra\303\237e", "Rollweg S\201d",
                     "Rollweg S\303\274d"},
        // Without a header GDAL reads Latin-1, which Windows' Western code
        // page agrees with on letters.
        DecodingCase{"NoHeader", nullptr, nullptr, "S\374d", "S\303\274d", "Stra\337e",
                     "Stra\303\237e"}),
    [](const testing::TestParamInfo<DecodingCase>& param) {
      return std::string(param.param.label);
    });

}  // namespace
