// The width of a runway drawn as its centre line: its tag, else the option,
// else the reference code's width for its length; and the runways its ways
// make up.
#include "map/runway_width.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using prepdxf::ChooseRunwayWidth;
using prepdxf::RunwayWay;
using prepdxf::WidthSource;

TEST(RunwayWidth, ByLengthAtEachClassBorder) {
  const std::pair<double, double> cases[] = {
      {0, 18},    {450, 18},  {799.9, 18}, {800, 23},  {1199.9, 23},
      {1200, 30}, {1799, 30}, {1800, 45},  {1812, 45}, {4000, 45},
  };
  for (auto [length, width] : cases) {
    const prepdxf::RunwayWidth chosen = ChooseRunwayWidth(std::nullopt, std::nullopt, length);
    EXPECT_EQ(chosen.metres, width) << length;
    EXPECT_EQ(chosen.source, WidthSource::Length) << length;
  }
}

TEST(RunwayWidth, TagBeforeOptionBeforeLength) {
  EXPECT_EQ(ChooseRunwayWidth(46, 30, 1812).metres, 46);
  EXPECT_EQ(ChooseRunwayWidth(46, 30, 1812).source, WidthSource::Tag);
  EXPECT_EQ(ChooseRunwayWidth(std::nullopt, 30, 1812).metres, 30);
  EXPECT_EQ(ChooseRunwayWidth(std::nullopt, 30, 1812).source, WidthSource::Option);
}

TEST(RunwayWidth, WaysSharingARefAreOneRunway) {
  // Gibraltar's runway is four ways of one ref; the second field of the
  // same extract has a runway of that ref too, and two ways have none.
  const std::vector<RunwayWay> ways = {
      {"09-27", 1582, 0}, {"09-27", 134, 0}, {std::nullopt, 300, 0}, {"09-27", 87, 0},
      {"09-27", 48, 0},   {"09-27", 900, 1}, {std::nullopt, 250, 0}, {"", 120, 0},
  };
  EXPECT_EQ(prepdxf::GroupRunwayWays(ways), (std::vector<std::size_t>{0, 0, 1, 0, 0, 2, 3, 4}));
}

}  // namespace
