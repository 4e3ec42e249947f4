// How near a shape comes to a bound: segments that cross, pass at a
// distance or lie inside one another, a point as the bound, and a bound of
// many segments searched through its index.
#include "geo/segment_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using prepdxf::ReachPath;
using prepdxf::SegmentReach;

struct Shape {
  std::vector<std::vector<double>> paths;
  bool rings = false;

  std::vector<ReachPath> Paths() const {
    std::vector<ReachPath> reach;
    for (const std::vector<double>& xy : paths) reach.push_back(ReachPath{xy, rings});
    return reach;
  }
};

SegmentReach BoundOf(const Shape& shape) {
  SegmentReach bound;
  for (const ReachPath& path : shape.Paths()) bound.AddPath(path);
  bound.Finish();
  return bound;
}

// An aerodrome 1000 by 600 m with a hole (a farm inside the fence).
const Shape kField = {
    {{0, 0, 1000, 0, 1000, 600, 0, 600, 0, 0}, {400, 200, 600, 200, 600, 400, 400, 400}}, true};

TEST(SegmentReach, LinesAndAreasNearAField) {
  const SegmentReach field = BoundOf(kField);
  const struct {
    Shape shape;
    double distance;
    bool within;
  } cases[] = {
      {{{{-100, 300, 100, 300}}}, 0, true},      // crosses the fence
      {{{{100, 100, 200, 100}}}, 0, true},       // inside it
      {{{{450, 250, 550, 250}}}, 0, false},      // inside the farm
      {{{{450, 250, 550, 250}}}, 50, true},      // 50 m from the farm's edge
      {{{{-300, 300, -250, 300}}}, 249, false},  // 250 m west of the fence
      {{{{-300, 300, -250, 300}}}, 250, true},
      {{{{1100, 700, 1200, 800}}}, 141, false},  // off the corner, 141.4 m
      {{{{1100, 700, 1200, 800}}}, 142, true},
      {{{{-50, -50, 1050, -50, 1050, 650, -50, 650, -50, -50}}, true}, 0, true},  // round it
      {{{{-50, -50, 1050, -50, 1050, 650, -50, 650, -50, -50}}, false}, 0, false},
      {{{{5000, 5000}}}, 10000, true},  // a point
      {{{{}}}, 1e9, false},             // nothing
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(field.Within(cases[i].shape.Paths(), cases[i].distance), cases[i].within) << i;
  }
}

TEST(SegmentReach, APointAsTheBound) {
  SegmentReach point;
  point.AddPoint(0, 0);
  point.Finish();
  const Shape runway = {{{3000, -500, 3000, 500}}};
  EXPECT_TRUE(point.Within(runway.Paths(), 3000));
  EXPECT_FALSE(point.Within(runway.Paths(), 2999));
  // An apron all round the point.
  const Shape apron = {{{-3500, -3500, 3500, -3500, 3500, 3500, -3500, 3500}}, true};
  EXPECT_TRUE(point.Within(apron.Paths(), 0));
}

TEST(SegmentReach, ManySegmentsThroughTheIndex) {
  // A taxiway of 200 bends, and a road beside it at 240 and 260 m.
  std::vector<double> taxiway;
  for (int i = 0; i <= 200; ++i) {
    taxiway.push_back(i * 10.0);
    taxiway.push_back(i % 2 == 0 ? 0 : 5);
  }
  const SegmentReach bound = BoundOf(Shape{{taxiway}});
  const Shape near = {{{700, 245, 900, 245}}};
  const Shape far = {{{700, 265, 900, 265}}};
  EXPECT_TRUE(bound.Within(near.Paths(), 250));
  EXPECT_FALSE(bound.Within(far.Paths(), 250));
  EXPECT_TRUE(bound.Within(far.Paths(), 260));
}

}  // namespace
