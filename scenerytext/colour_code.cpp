#include "colour_code.h"

#include <array>
#include <utility>

namespace scenery {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kColourNames = {{
    {"0", "Black"},        {"1", "DarkGrey"},     {"2", "Grey"},        {"3", "LightGrey"},
    {"4", "White"},        {"5", "Red"},          {"6", "Green"},       {"7", "Blue"},
    {"8", "Orange"},       {"9", "Yellow"},       {"A", "SandDark"},    {"a", "SandDark"},
    {"B", "SandLight"},    {"b", "SandLight"},    {"C", "Brick"},       {"c", "Brick"},
    {"D", "Olive"},        {"d", "Olive"},        {"E", "WaterBlue"},   {"e", "WaterBlue"},
    {"F", "NightRed"},     {"f", "NightRed"},     {"11", "NightBlue"},  {"12", "NightLBlue"},
    {"13", "NightOrange"}, {"14", "NightYellow"}, {"15", "NightWhite"}, {"16", "NightWhite"},
}};

// The table's name of the code; empty when the table lacks it.
std::string_view TableName(std::string_view code) {
  // A two-character code with a leading zero (05, 0A) is looked up without it.
  if (code.size() == 2 && code[0] == '0') code.remove_prefix(1);
  for (const auto& [codeText, name] : kColourNames) {
    if (code == codeText) return name;
  }
  return {};
}

}  // namespace

ShortText ColourCode(std::string_view code) {
  const std::string_view name = TableName(code);
  return ShortText(name.empty() ? "Red" : name);
}

bool IsColourCode(std::string_view code) {
  return !TableName(code).empty();
}

}  // namespace scenery
