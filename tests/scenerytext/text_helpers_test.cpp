// Text and number helpers: column fitting, trimming, case, words, whole
// numbers and the date and time texts.
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using scenery::CivilTime;
using scenery::ShortText;

// Copies by length through the view, so NULs inside the text survive and the result can be
// compared with the std::string values in the tables.
std::string Str(const ShortText& text) {
  return std::string(text.view());
}
std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

// One row of the CentreText and PadLeft tables; the width may be zero or negative, and both
// helpers answer that with an empty text.
struct WidthCase {
  std::string text;
  int width;
  std::string expected;
};

TEST(CentreText, Table) {
  const std::string eighty(80, 'x');
  const std::string title = "Runvane - Dxf to SCASM/AirPort/SM Translator version 1.5b/Pmode";
  const std::string stamp = "03-07-96 at 14:05";
  // The blanks to the left are half the spare width rounded down, and an odd one goes to the
  // right: "AB" in 5 has 3 to spare, 1 left and 2 right. The title has 63 characters, so 78 leaves
  // 15, split 7 and 8. A text wider than the field keeps its first characters and loses its end.
  const std::vector<WidthCase> cases = {
      {"", 78, Blanks(78)},
      {eighty, 78, std::string(78, 'x')},
      {"AB", 5, " AB  "},
      {"AB", 4, " AB "},
      {"ABC", 3, "ABC"},
      {"ABCD", 2, "AB"},
      {"A", 2, "A "},
      {title, 78, Blanks(7) + title + Blanks(8)},
      {stamp, 78, Blanks(30) + stamp + Blanks(31)},
      {"AB", 0, ""},
      {"AB", -3, ""},
      {"", 0, ""},
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(Str(scenery::CentreText(c.text, c.width)), c.expected)
        << "text '" << c.text << "' width " << c.width;
  }
}

// A width of 300 is more than a ShortText can hold. Only the bound on the size is checked here, so
// how the blanks are shared out at such a width is left open.
TEST(CentreText, WidthAboveCapacityReturns) {
  ShortText wide = scenery::CentreText("AB", 300);
  EXPECT_LE(wide.size(), ShortText::kCapacity);
}

TEST(PadLeft, Table) {
  // Blanks go in front until the width is reached, and blanks already in the text count towards
  // it: "  x" is 3 wide, so width 5 adds two. A text that is too long keeps its start, not its
  // end, so "12345" in 3 becomes "123" and a number loses its low digits.
  const std::vector<WidthCase> cases = {
      {"12345", 3, "123"}, {"-7", 9, Blanks(7) + "-7"},
      {"5", 1, "5"},       {"", 3, "   "},
      {"", 0, ""},         {"12", 0, ""},
      {"12", -1, ""},      {"ab", 2, "ab"},
      {"  x", 5, "    x"}, {"x ", 4, "  x "},
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(Str(scenery::PadLeft(c.text, c.width)), c.expected)
        << "text '" << c.text << "' width " << c.width;
  }
}

TEST(IntToText, Table) {
  // The minimum is the case to watch: its magnitude, 2147483648, does not fit in 32 signed bits,
  // so code that negates the value first would overflow.
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {10, "10"},
      {-10, "-10"},
      {1000, "1000"},
      {65536, "65536"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
      {-2147483647, "-2147483647"},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(Str(scenery::IntToText(value)), expected) << value;
  }
}

// The braces fix the argument type, so both unsigned and signed 64-bit values are covered. The
// largest unsigned value would read as -1 if it passed through a signed type.
TEST(WideIntToText, PassesThe32BitRange) {
  EXPECT_EQ(Str(scenery::WideIntToText(std::uint64_t{65536})), "65536");
  EXPECT_EQ(Str(scenery::WideIntToText(std::uint64_t{4294967296})), "4294967296");
  EXPECT_EQ(Str(scenery::WideIntToText(std::numeric_limits<std::uint64_t>::max())),
            "18446744073709551615");
  EXPECT_EQ(Str(scenery::WideIntToText(std::numeric_limits<std::int64_t>::min())),
            "-9223372036854775808");
}

TEST(TrimLeading, Table) {
  // Bytes from 0 up to the blank (32) are dropped at the front until the first higher one, and DEL
  // (127) already counts as higher. Blanks at the end stay. Codes have to be compared as unsigned:
  // with a signed char, \xa0 would be negative and be trimmed with the controls.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\t  abc", "abc"},
      {"abc  ", "abc  "},
      {"  abc  ", "abc  "},
      {Blanks(255), ""},
      {"", ""},
      {std::string("\x01\x1f\r\n x", 6), "x"},
      {std::string("\0\0y", 3), "y"},
      {" \x7f", "\x7f"},
      // Bytes above 127 are characters, not controls.
      {" \xa0z", "\xa0z"},
      {"\xff", "\xff"},
      {"a b", "a b"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Str(scenery::TrimLeading(text)), expected) << "'" << text << "'";
    // The view form must agree with the ShortText form on the same rows.
    EXPECT_EQ(std::string(scenery::TrimLeadingView(text)), expected) << "'" << text << "'";
  }
}

TEST(TrimLeading, LongTextIsCut) {
  // Trimming has to come before the cut. The input is 310 bytes; cutting it to 255 first and then
  // dropping the 10 blanks would leave only 245 of the 'q' bytes.
  std::string text = Blanks(10) + std::string(300, 'q');
  EXPECT_EQ(Str(scenery::TrimLeading(text)), std::string(255, 'q'));
}

TEST(UpperLowerCase, Table) {
  struct Case {
    std::string text;
    std::string upper;
    std::string lower;
  };
  const std::vector<Case> cases = {
      {"abcxyz", "ABCXYZ", "abcxyz"},
      {"ABCXYZ", "ABCXYZ", "abcxyz"},
      {"Road.bmp 12", "ROAD.BMP 12", "road.bmp 12"},
      // The neighbours of the letter ranges stay.
      {"@[`{", "@[`{", "@[`{"},
      {"", "", ""},
      // No code page: bytes above 127 are copied unchanged both ways.
      {"\xe0\xe9\xff\xc0\xc9\x80", "\xe0\xe9\xff\xc0\xc9\x80", "\xe0\xe9\xff\xc0\xc9\x80"},
      {"a\xe4z", "A\xe4Z", "a\xe4z"},
      {std::string("a\0b", 3), std::string("A\0B", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Str(scenery::UpperCaseText(c.text)), c.upper) << c.text;
    EXPECT_EQ(Str(scenery::LowerCaseText(c.text)), c.lower) << c.text;
  }
}

// A text, the highest code that still separates words, and the words expected in order. A run of
// separators counts as one, so no empty words arise between them or at either end.
struct WordCase {
  std::string text;
  char separator;
  std::vector<std::string> words;  // word 1, 2, ...
};

TEST(Words, ExtractTable) {
  const std::vector<WordCase> cases = {
      {"A..B", '.', {"A", "B"}},
      {"", '.', {}},
      {"...", '.', {}},
      {"ROAD.BMP", '.', {"ROAD", "BMP"}},
      // Every code up to the point separates: comma, hyphen, blank, '!'.
      {"TEX-1.BMP", '.', {"TEX", "1", "BMP"}},
      {"a,b c!d", '.', {"a", "b", "c", "d"}},
      // The slash (47) and bytes above 127 belong to words.
      {"a/b", '.', {"a/b"}},
      {"\xe9.\xe9\xff", '.', {"\xe9", "\xe9\xff"}},
      {"  lead trail  ", '.', {"lead", "trail"}},
      // With the blank as separator the comma is a word character.
      {"a,b c", ' ', {"a,b", "c"}},
      {"\tx\ty", ' ', {"x", "y"}},
  };
  for (const WordCase& c : cases) {
    // Words are numbered from 1, hence the i + 1. The checks after the loop ask for the number
    // just past the last word, for 0 and for -1, which all give an empty text rather than an
    // error.
    for (std::size_t i = 0; i < c.words.size(); ++i) {
      EXPECT_EQ(Str(scenery::ExtractWord(c.text, static_cast<int>(i + 1), c.separator)), c.words[i])
          << "'" << c.text << "' word " << i + 1;
    }
    EXPECT_EQ(Str(scenery::ExtractWord(c.text, static_cast<int>(c.words.size()) + 1, c.separator)),
              "")
        << c.text;
    EXPECT_EQ(Str(scenery::ExtractWord(c.text, 0, c.separator)), "") << c.text;
    EXPECT_EQ(Str(scenery::ExtractWord(c.text, -1, c.separator)), "") << c.text;
  }
}

TEST(Words, ThirdWordOfTwoIsEmpty) {
  EXPECT_EQ(Str(scenery::ExtractWord("A..B", 3, '.')), "");
  EXPECT_EQ(Str(scenery::ExtractWord("A..B", 0, '.')), "");
}

TEST(Words, ManyWordsReachTheLast) {
  std::string text;
  // The text is 240 bytes, within the capacity of a ShortText, and ends in a blank, so there is no
  // word 121.
  for (int i = 0; i < 120; ++i) text += "a ";
  EXPECT_EQ(Str(scenery::ExtractWord(text, 120, ' ')), "a");
  EXPECT_EQ(Str(scenery::ExtractWord(text, 121, ' ')), "");
}

TEST(TextToInt, Table) {
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Accepted are leading blanks (not tabs), at most one sign, then decimal digits or '$' with hex
  // digits, up to the very end of the text. Decimal values must fit the signed range, but hex may
  // use all 32 bits and wraps: $FFFFFFFF is -1, so -$FFFFFFFF is 1, and -$80000000 stays the
  // minimum. Since invalid text gives 0, a caller cannot tell it from a typed "0".
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"12", 12},
      {" 12", 12},
      {"   -5", -5},
      {"+5", 5},
      {"-12", -12},
      {"-0", 0},
      {"00012", 12},
      {"$1F", 31},
      {"$1f", 31},
      {"$ff", 255},
      {"-$1", -1},
      {"+$10", 16},
      {"$7FFFFFFF", kMax},
      {"$80000000", kMin},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"-$80000000", kMin},
      {"2147483647", kMax},
      {"-2147483648", kMin},
      // Every invalid form gives 0.
      {"12 ", 0},
      {"1.5", 0},
      {"", 0},
      {" ", 0},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"$100000000", 0},
      {"+", 0},
      {"-", 0},
      {"$", 0},
      {"-$", 0},
      {"$G", 0},
      {"$-1", 0},
      {"--1", 0},
      {"+-1", 0},
      {"- 5", 0},
      {"1 2", 0},
      {"12a", 0},
      {"0x10", 0},
      {"\t12", 0},
      {"12\t", 0},
      {"abc", 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(scenery::TextToInt(text), expected) << "'" << text << "'";
  }
}

TEST(DateText, Table) {
  struct Case {
    int year, month, day;
    std::string expected;
  };
  // The month comes first and the year keeps only its last two digits, with a leading zero where
  // needed: 2000 gives "00" and 2005 gives "05".
  const std::vector<Case> cases = {
      {1996, 3, 7, "03-07-96"}, {2000, 6, 15, "06-15-00"},  {1999, 12, 31, "12-31-99"},
      {2005, 1, 1, "01-01-05"}, {2024, 11, 25, "11-25-24"}, {2010, 10, 10, "10-10-10"},
  };
  for (const Case& c : cases) {
    CivilTime now;
    now.year = c.year;
    now.month = c.month;
    now.day = c.day;
    now.hour = 14;
    now.minute = 5;
    EXPECT_EQ(Str(scenery::DateText(now)), c.expected) << c.year;
  }
}

TEST(TimeText, Table) {
  struct Case {
    int hour, minute, second;
    std::string expected;
  };
  // Hours run from 00 to 23, and seconds are dropped, not rounded: 23:59:59 stays "23:59" and
  // 14:05:30 does not become 14:06.
  const std::vector<Case> cases = {
      {9, 5, 0, "09:05"},   {0, 0, 0, "00:00"},    {23, 59, 59, "23:59"},
      {14, 5, 30, "14:05"}, {10, 10, 10, "10:10"},
  };
  for (const Case& c : cases) {
    CivilTime now;
    now.year = 1996;
    now.month = 3;
    now.day = 7;
    now.hour = c.hour;
    now.minute = c.minute;
    now.second = c.second;
    EXPECT_EQ(Str(scenery::TimeText(now)), c.expected) << c.hour << ":" << c.minute;
  }
}

TEST(Helpers, ResultsAreCutAt255) {
  const std::string long300(300, 'k');
  EXPECT_EQ(scenery::UpperCaseText(long300).size(), 255u);
  EXPECT_EQ(scenery::LowerCaseText(long300).size(), 255u);
  // There are no leading blanks here, so the loss of 45 bytes comes from the capacity alone.
  EXPECT_EQ(Str(scenery::TrimLeading(long300)), std::string(255, 'k'));
}

}  // namespace
