// Colours that are no colour number of the Airport tool: each one a group
// writes gets a warning on stderr, and the Airport file carries it as before.
#include <gtest/gtest.h>

#include <ostream>

#include "airport_test_support.h"

namespace {

using tarnook_test::AirportCfg;
using tarnook_test::MaskedAirportFile;
using tarnook_test::MaskedBanner;
using tarnook_test::PolygonBlock;
using tarnook_test::RunTarnookOn;
using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::ScratchDir;

struct ColourCase {
  const char* name;
  std::string aprLine;   // the apron's colour or texture line
  std::string apr2Line;  // the second apron's colour line
  std::string warnings;  // on stderr
  std::string apronShade;
  std::string secondShade;
  friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class AirportColourValue : public ::testing::TestWithParam<ColourCase> {};

TEST_P(AirportColourValue, WarnsAndWritesTheColourAsBefore) {
  const ColourCase& c = GetParam();
  ScratchDir dir;
  auto run =
      RunTarnookOn(dir, AirportCfg({c.aprLine, c.apr2Line, "SURCOLOR 10"}),
                   DxfDrawing(DxfPolyline("4", {{"1", "2"}}) + DxfPolyline("1", {{"3", "4"}})));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, c.warnings);
  EXPECT_EQ(MaskedAirportFile(dir), MaskedBanner() + PolygonBlock(1, "6", c.apronShade, {{1, 2}}) +
                                        PolygonBlock(2, "5", c.secondShade, {{3, 4}}));
}

const std::string kNotANumber = "\" is not a colour number (a whole number); written as given\n";

INSTANTIATE_TEST_SUITE_P(
    Colours, AirportColourValue,
    ::testing::Values(
        ColourCase{"Numbers", "APRCOLOR 2", "APR2COLOR 12", "", "-Couleur = 2", "-Couleur = 12"},
        ColourCase{
            "Words", "APRCOLOR grey", "APR2COLOR 3 ",
            "Warning: APRCOLOR \"grey" + kNotANumber + "Warning: APR2COLOR \"3 " + kNotANumber,
            "-Couleur = grey", "-Couleur = 3 "},
        ColourCase{"Empty", "APRCOLOR", "APR2COLOR 3", "Warning: APRCOLOR \"" + kNotANumber,
                   "-Couleur = ", "-Couleur = 3"},
        // A texture is written instead of the colour, which then counts for nothing.
        ColourCase{"UnderATexture", "APRTEXT GRASS.BMP\r\nAPRCOLOR grey", "APR2COLOR 3", "",
                   "-Texture = GRASS.BMP", "-Couleur = 3"}),
    [](const ::testing::TestParamInfo<ColourCase>& param) { return param.param.name; });

}  // namespace
