// A runway centre line widened to its width: flat ends, mitred bends, and
// the width texts map data uses.
#include "map/runway_buffer.h"

#include <gtest/gtest.h>
#include <ogr_geometry.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Corners = std::vector<std::pair<double, double>>;

Corners CornersOf(const OGRPolygon& polygon) {
  Corners corners;
  const OGRLinearRing* ring = polygon.getExteriorRing();
  // An OGR ring repeats its first point at the end to close itself. The loop stops one short, so
  // each corner is listed once.
  for (int i = 0; i + 1 < ring->getNumPoints(); ++i) {
    // Rounded to a thousandth so that corners can be compared exactly despite floating-point
    // noise.
    corners.emplace_back(std::round(ring->getX(i) * 1000) / 1000,
                         std::round(ring->getY(i) * 1000) / 1000);
  }
  return corners;
}

OGRLineString Line(const Corners& points) {
  OGRLineString line;
  for (auto [x, y] : points) line.addPoint(x, y);
  return line;
}

TEST(RunwayBuffer, StraightLineGetsFlatEnds) {
  std::unique_ptr<OGRPolygon> area = prepdxf::WidenLine(Line({{0, 0}, {1000, 0}}), 45);
  ASSERT_TRUE(area);
  // Half of 45 lies on each side. The ring runs along the left side first and comes back along the
  // right.
  EXPECT_EQ(CornersOf(*area), (Corners{{0, 22.5}, {1000, 22.5}, {1000, -22.5}, {0, -22.5}}));
  EXPECT_DOUBLE_EQ(area->get_Area(), 45000);
}

TEST(RunwayBuffer, BendsAreMitredAndRepeatsDropped) {
  // A right angle: the outer corner lies half the width out on both sides.
  std::unique_ptr<OGRPolygon> area =
      prepdxf::WidenLine(Line({{0, 0}, {100, 0}, {100, 0}, {100, 100}}), 20);
  ASSERT_TRUE(area);
  // The repeated point (100, 0) adds no corner. At the bend the inner corner is (90, 10) and the
  // outer one (110, -10).
  EXPECT_EQ(CornersOf(*area),
            (Corners{{0, 10}, {90, 10}, {90, 100}, {110, 100}, {110, -10}, {0, -10}}));
  // A line that turns back cuts its mitre at four half-widths.
  std::unique_ptr<OGRPolygon> back = prepdxf::WidenLine(Line({{0, 0}, {100, 0}, {0, 1}}), 20);
  ASSERT_TRUE(back);
  OGREnvelope extent;
  back->getEnvelope(&extent);
  // Half the width is 10, so the limit is 140. Uncut, the mitre of this sharp turn would reach
  // about 2000 beyond the bend.
  EXPECT_LE(extent.MaxX, 100 + 4 * 10 + 1e-9);
}

TEST(RunwayBuffer, LinesWithoutLengthGiveNothing) {
  EXPECT_FALSE(prepdxf::WidenLine(Line({{5, 5}}), 45));
  EXPECT_FALSE(prepdxf::WidenLine(Line({{5, 5}, {5, 5}}), 45));
  EXPECT_FALSE(prepdxf::WidenLine(Line({}), 45));
}

TEST(RunwayBuffer, WidthTexts) {
  struct Case {
    const char* text;
    std::optional<double> metres;
  };
  // Feet are converted at 0.3048, so 150 ft is 45.72. A list such as "45;30" is refused as a whole
  // instead of being read as 45, and "1e999" is too large for a double.
  for (const Case& c :
       {Case{"45", 45.0}, Case{"45.5", 45.5}, Case{" 60 m", 60.0}, Case{"60m", 60.0},
        Case{"150 ft", 45.72}, Case{"100'", 30.48}, Case{"0", std::nullopt},
        Case{"-45", std::nullopt}, Case{"", std::nullopt}, Case{"wide", std::nullopt},
        Case{"45;30", std::nullopt}, Case{"45 yd", std::nullopt}, Case{"nan", std::nullopt},
        Case{"1e999", std::nullopt}}) {
    std::optional<double> metres = prepdxf::ParseWidth(c.text);
    // Asserted so that c.metres is only dereferenced below when it holds a value too.
    ASSERT_EQ(metres.has_value(), c.metres.has_value()) << c.text;
    if (metres) {
      EXPECT_NEAR(*metres, *c.metres, 1e-9) << c.text;
    }
  }
}

}  // namespace
