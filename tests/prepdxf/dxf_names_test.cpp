// Names in DXF's notation for characters beyond ASCII: read back from
// \U+XXXX, and spelt in it so that OUT holds ASCII only.
#include "dxf_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
