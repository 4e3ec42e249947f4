// The texture names and brightness values of the Scenery Maker syntax.
#include "scenery_maker_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Tables of inputs and expected results for TextureArgs, which turns a bitmap file name into two
// quoted arguments, and BrightnessValue, which scales a percentage to 16 bits. Str copies a
// ShortText into a std::string for comparison.
std::string Str(const scenery::ShortText& text) {
  return std::string(text.view());
}

TEST(TextureArgs, Table) {
  // Point and hyphen both end a part, and parts after the second are dropped; a slash does not
  // split.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ROAD.BMP", "\"ROAD\", \"BMP\""},
      {"TEX-1.BMP", "\"TEX\", \"1\""},
      {"NOPOINT", "\"NOPOINT\", \"\""},
      {" ROAD.BMP", "\"ROAD\", \"BMP\""},
      {"A.B.C", "\"A\", \"B\""},
      {"", "\"\", \"\""},
      {"dir/tex.r8", "\"dir/tex\", \"r8\""},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(Str(runvane::TextureArgs(name)), expected) << name;
  }
}

TEST(BrightnessValue, Table) {
  // The number is read as signed 16 bits, multiplied by 65536/100, truncated and cut to 16 bits:
  // 101 gives 66191, which leaves 655. 65535 counts as -1, so -655 becomes 64881. Unreadable text
  // gives 0.
  const std::vector<std::pair<std::string, std::uint16_t>> cases = {
      {"0", 0},         {"1", 655},       {"50", 32768},  {"75", 49152}, {"99", 64880},
      {"100", 0},       {"101", 655},     {"150", 32768}, {"200", 0},    {"abc", 0},
      {"", 0},          {"65535", 64881}, {"-1", 64881},  {"65536", 0},  {"70000", 41943},
      {"32768", 20972}, {"$32", 32768},   {" 50", 32768}, {"50 ", 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(runvane::BrightnessValue(text), expected) << "'" << text << "'";
  }
  EXPECT_EQ(runvane::BrightnessValue("-1"), runvane::BrightnessValue("65535"));
}

TEST(TextureArgs, ResultIsCutAt255) {
  // Uncut, the result would have 306 characters.
  const std::string long300(300, 'k');
  EXPECT_EQ(Str(runvane::TextureArgs(long300)).substr(0, 2), "\"k");
  EXPECT_LE(runvane::TextureArgs(long300).size(), 255u);
}

}  // namespace
