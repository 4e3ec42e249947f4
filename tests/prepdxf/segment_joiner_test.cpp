// Joining open lines end to end: rings, chains that stop where three lines
// meet, ends that meet within a millimetre and ends that do not.
#include "shapes/segment_joiner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using prepdxf::Chain;
using prepdxf::Point;
using Line = std::vector<Point>;

Line Segment(double x1, double y1, double x2, double y2) {
  return {Point{x1, y1, 0}, Point{x2, y2, 0}};
}

// A chain as its corners, rounded to millimetres, and whether it closes.
std::pair<std::vector<std::pair<long, long>>, bool> Corners(const Chain& chain) {
  std::vector<std::pair<long, long>> corners;
  for (const Point& p : chain.points) {
    corners.emplace_back(std::lround(p.x * 1000), std::lround(p.y * 1000));
  }
  return {corners, chain.closed};
}

TEST(SegmentJoiner, SegmentsOfASquareInAnyDirectionCloseIntoOneRing) {
  // The third edge is drawn backwards and its ends lie half a millimetre off.
  std::vector<Line> lines = {Segment(0, 0, 10, 0), Segment(10, 0, 10, 5),
                             Segment(0.0005, 5, 10, 5.0004), Segment(0, 5, 0, 0)};
  std::vector<Chain> chains = prepdxf::JoinLines(lines, 0.001);
  ASSERT_EQ(chains.size(), 1u);
  auto [corners, closed] = Corners(chains[0]);
  EXPECT_TRUE(closed);
  EXPECT_EQ(corners,
            (std::vector<std::pair<long, long>>{{0, 0}, {10000, 0}, {10000, 5000}, {1, 5000}}));
}

TEST(SegmentJoiner, ChainsStopWhereThreeLinesMeetAndAtGaps) {
  // A T: three arms meet at (5, 0); a fourth line starts 2 mm from an arm's end.
  std::vector<Line> lines = {Segment(0, 0, 5, 0), Segment(5, 0, 10, 0), Segment(5, 0, 5, 5),
                             Segment(10.002, 0, 20, 0)};
  std::vector<Chain> chains = prepdxf::JoinLines(lines, 0.001);
  ASSERT_EQ(chains.size(), 4u);
  for (const Chain& chain : chains) {
    EXPECT_FALSE(chain.closed);
    EXPECT_EQ(chain.points.size(), 2u);
  }
}

TEST(SegmentJoiner, OpenChainRunsThroughAndKeepsItsPolylinePoints) {
  std::vector<Line> lines = {Segment(20, 0, 30, 0),
                             Line{Point{0, 0, 0}, Point{5, 5, 0}, Point{10, 0, 0}},
                             Segment(20, 0, 10, 0), Line{Point{99, 99, 0}}};
  std::vector<Chain> chains = prepdxf::JoinLines(lines, 0.001);
  ASSERT_EQ(chains.size(), 1u);
  auto [corners, closed] = Corners(chains[0]);
  EXPECT_FALSE(closed);
  std::vector<std::pair<long, long>> expected = {
      {0, 0}, {5000, 5000}, {10000, 0}, {20000, 0}, {30000, 0}};
  if (corners.front() != expected.front()) std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(corners, expected);
}

TEST(SegmentJoiner, ThereAndBackStaysOpen) {
  std::vector<Chain> chains = prepdxf::JoinLines({Segment(0, 0, 6, 0), Segment(6, 0, 0, 0)}, 0.001);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_FALSE(chains[0].closed);
  EXPECT_EQ(chains[0].points.size(), 3u);
}

}  // namespace
