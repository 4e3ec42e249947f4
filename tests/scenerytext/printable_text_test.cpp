// The printable form of outside text, and reading it back as a user types it.
#include "printable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct ShownCase {
  std::string text;
  std::string shown;
};

TEST(PrintableText, Table) {
  const std::vector<ShownCase> cases = {
      {"", ""},
      // Printable ASCII, backslashes and all, and printable characters of any script stay.
      {"Runway 09/27 ~!", "Runway 09/27 ~!"},
      {R"(C:\plans\x4.dxf \U+)", R"(C:\plans\x4.dxf \U+)"},
      {"Stra\xC3\x9F"
       "e",
       "Stra\xC3\x9F"
       "e"},
      {"\xCE\x9B\xCE\x91 \xE6\xBB\x91 \xE2\x9C\x88 \xF0\x9F\x98\x80",
       "\xCE\x9B\xCE\x91 \xE6\xBB\x91 \xE2\x9C\x88 \xF0\x9F\x98\x80"},
      {"\xC2\xA0\xC2\xB0", "\xC2\xA0\xC2\xB0"},  // U+00A0, U+00B0: just past the C1 controls
      // C0 controls and DEL.
      {"a\0b"s, R"(a\U+0000b)"},
      {"Apron\r\nWarning: forged", R"(Apron\U+000D\U+000AWarning: forged)"},
      {"\x1B]0;title\a\x1B[2J", R"(\U+001B]0;title\U+0007\U+001B[2J)"},
      {"\t\x1A\x1F\x7F", R"(\U+0009\U+001A\U+001F\U+007F)"},
      // C1 controls as UTF-8, and as bytes of an 8-bit code page.
      {"\xC2\x80\xC2\x85\xC2\x9B"
       "1m\xC2\x9F",
       R"(\U+0080\U+0085\U+009B1m\U+009F)"},
      {"\x80\x85\x9B"
       "1m\x9F",
       R"(\x80\x85\x9B1m\x9F)"},
      {"Stra\xC3\x83\xC2\x9F"
       "e",
       "Stra\xC3\x83\\U+009Fe"},  // U+00DF read as Windows-1252
      // The bidirectional embeddings, overrides and isolates; their neighbours stay.
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
       R"(\U+202A\U+202B\U+202C\U+202D\U+202E)"},
      {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", R"(\U+2066\U+2067\U+2068\U+2069)"},
      {"txt\xE2\x80\xAEgpj.dxf", R"(txt\U+202Egpj.dxf)"},
      {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F"},
      // Bytes that are not valid UTF-8, one by one.
      {"Stra\xDF"
       "e",
       R"(Stra\xDFe)"},
      {"\xFF\xFE\xF5", R"(\xFF\xFE\xF5)"},
      {"end\xC3", R"(end\xC3)"},
      {"\xC3(", R"(\xC3()"},
      {"\xE2\x82"
       "A",
       R"(\xE2\x82A)"},
      {"\xC0\xAF\xC1\xBF", R"(\xC0\xAF\xC1\xBF)"},  // overlong
      {"\xE0\x80\xAF\xF0\x80\x80\xAF", R"(\xE0\x80\xAF\xF0\x80\x80\xAF)"},
      {"\xED\xA0\x80\xED\xBF\xBF", R"(\xED\xA0\x80\xED\xBF\xBF)"},       // surrogates
      {"\xF4\x90\x80\x80", R"(\xF4\x90\x80\x80)"},                       // beyond U+10FFFF
      {"\xF4\x8F\xBF\xBF\xED\x9F\xBF", "\xF4\x8F\xBF\xBF\xED\x9F\xBF"},  // the last valid ones
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(scenery::PrintableText(c.text), c.shown) << c.shown;
    EXPECT_EQ(scenery::IsPrintableText(c.text), c.text == c.shown) << c.shown;
    EXPECT_TRUE(scenery::IsPrintableText(c.shown)) << c.shown;
    // What the form shows reads back as it was, where the text had no backslash.
    if (c.text.find('\\') == std::string::npos) {
      EXPECT_EQ(scenery::DecodePrintableText(c.shown), c.text) << c.shown;
    }
  }
}

TEST(DecodePrintableText, Table) {
  const std::vector<ShownCase> cases = {
      {R"(Stra\U+00DFe)",
       "Stra\xC3\x9F"
       "e"},
      {R"(Stra\U+00dfe)",
       "Stra\xC3\x9F"
       "e"},
      {R"(Stra\xdfe)",
       "Stra\xDF"
       "e"},
      {R"(\U+0041\x42\U+003D)", "AB="},
      {R"(\U+D83D\U+DE00)", "\xF0\x9F\x98\x80"},
      // Not a notation: stays as typed.
      {R"(\U+D83D \U+DE00 \U+D83Dx)", R"(\U+D83D \U+DE00 \U+D83Dx)"},
      {R"(\U+12 \U+12G4 \u+0041 \x4 \xG1 \X41)", R"(\U+12 \U+12G4 \u+0041 \x4 \xG1 \X41)"},
      {R"(C:\plans\a.dxf\)", R"(C:\plans\a.dxf\)"},
      {R"(\\x41)", R"(\A)"},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(scenery::DecodePrintableText(c.text), c.shown) << c.text;
  }
}

}  // namespace
