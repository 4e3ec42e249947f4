// --join: open lines of one layer whose ends meet (within the closing
// tolerance) become chains, and chains that come back to their start become
// rings. Drawings that draw an outline as single LINE segments give areas.
#pragma once

#include <vector>

#include "base/point.h"

namespace prepdxf {

struct Chain {
  std::vector<Point> points;  // a ring does not repeat its first point
  bool closed = false;
};

// Lines of fewer than two points are left out. A chain runs on through every
// end where exactly two lines meet and stops where one or three or more do.
std::vector<Chain> JoinLines(const std::vector<std::vector<Point>>& lines, double tolerance);

}  // namespace prepdxf
