// ColourCode: configured colour codes to the colour names of the word syntax.
#include "colour_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the lookup from a configured code to a colour name, first for the codes that have a name
// of their own, then for spellings at the edge of the syntax. Codes without an entry give Red, so
// a Red result alone does not show that a code was recognised.
TEST(ColourCode, EveryTableRow) {
  // Letters count in either case, and 15 and 16 share one name.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"0", "Black"},        {"1", "DarkGrey"},     {"2", "Grey"},        {"3", "LightGrey"},
      {"4", "White"},        {"5", "Red"},          {"6", "Green"},       {"7", "Blue"},
      {"8", "Orange"},       {"9", "Yellow"},       {"A", "SandDark"},    {"a", "SandDark"},
      {"B", "SandLight"},    {"b", "SandLight"},    {"C", "Brick"},       {"c", "Brick"},
      {"D", "Olive"},        {"d", "Olive"},        {"E", "WaterBlue"},   {"e", "WaterBlue"},
      {"F", "NightRed"},     {"f", "NightRed"},     {"11", "NightBlue"},  {"12", "NightLBlue"},
      {"13", "NightOrange"}, {"14", "NightYellow"}, {"15", "NightWhite"}, {"16", "NightWhite"},
  };
  for (const auto& [code, name] : rows) {
    EXPECT_EQ(scenery::ColourCode(code).view(), name) << "'" << code << "'";
  }
}

TEST(ColourCode, LeadingZeroAndOutsiders) {
  // One leading zero is accepted before a single digit or letter, so "07" is Blue, but "011" is
  // Red and not the NightBlue of "11". Blanks are not trimmed: "1 " gives Red, not DarkGrey.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"00", "Black"}, {"05", "Red"},   {"0a", "SandDark"}, {"0A", "SandDark"}, {"07", "Blue"},
      {"10", "Red"},   {"011", "Red"},  {"017", "Red"},     {"", "Red"},        {"5 ", "Red"},
      {" 5", "Red"},   {"G", "Red"},    {"17", "Red"},      {"0", "Black"},     {"1 ", "Red"},
      {"011 ", "Red"}, {"\xff", "Red"}, {"0F", "NightRed"}, {"0f", "NightRed"}, {"01", "DarkGrey"},
  };
  for (const auto& [code, name] : cases) {
    // The quotes make an empty code or a stray blank visible in a failure message.
    EXPECT_EQ(scenery::ColourCode(code).view(), name) << "'" << code << "'";
  }
}

}  // namespace
