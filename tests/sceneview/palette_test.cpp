// The picture's colour table: every colour name of the configuration's codes
// has its own colour, none of them the background's, so that a feature never
// vanishes into the grass and two codes with different names never look alike.
#include "palette.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "colour_code.h"

namespace {

TEST(PaletteTest, EveryColourNameHasItsOwnColour) {
  const char* codes[] = {"0", "1", "2", "3", "4", "5",  "6",  "7",  "8",  "9", "A",
                         "B", "C", "D", "E", "F", "11", "12", "13", "14", "15"};
  std::map<std::string, std::string> nameOfColour;
  for (const char* code : codes) {
    const std::string name(scenery::ColourCode(code));
    const sceneview::Rgb colour = sceneview::ColourOfCode(code);
    EXPECT_NE(colour, sceneview::kBackground) << code;
    const auto [place, added] = nameOfColour.emplace(sceneview::RgbText(colour), name);
    EXPECT_TRUE(added) << code << " " << name << " looks like " << place->second;
  }
  EXPECT_EQ(sceneview::ColourOfCode("16"), sceneview::ColourOfCode("15"));
  // Outside the table the colour table says Red.
  EXPECT_EQ(sceneview::ColourOfCode("10"), sceneview::ColourOfName("Red"));
  EXPECT_EQ(std::string(sceneview::RgbText(sceneview::ColourOfCode("0a"))), "#b08850");
}

TEST(PaletteTest, OnlyTheAirportColoursTarnookNamesAreKnown) {
  EXPECT_EQ(sceneview::AirportColour("2"), sceneview::ColourOfName("Grey"));
  EXPECT_EQ(sceneview::AirportColour("3"), sceneview::ColourOfName("LightGrey"));
  EXPECT_EQ(sceneview::AirportColour("10"), sceneview::ColourOfName("Yellow"));
  EXPECT_FALSE(sceneview::AirportColour("4").has_value());
  EXPECT_FALSE(sceneview::AirportColour("2 ").has_value());
}

}  // namespace
