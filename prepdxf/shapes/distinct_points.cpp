/*
 * Shrinks point lists in place to those that stay distinct after rounding, testing each point
 * against the last one kept.
 */
#include "shapes/distinct_points.h"

#include "dxf_reader.h"

namespace prepdxf {

bool RoundAlike(const Point& a, const Point& b) {
  return scenery::RoundCoordinate(a.x) == scenery::RoundCoordinate(b.x) &&
         scenery::RoundCoordinate(a.y) == scenery::RoundCoordinate(b.y);
}

std::uint64_t DropRepeats(std::vector<Point>& points) {
  if (points.empty()) return 0;
  std::size_t kept = 1;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (!RoundAlike(points[i], points[kept - 1])) points[kept++] = points[i];
  }
  std::uint64_t dropped = points.size() - kept;
  points.resize(kept);
  return dropped;
}

std::uint64_t DropRingRepeats(std::vector<Point>& ring) {
  std::uint64_t dropped = DropRepeats(ring);
  // The first point stays even when the whole ring rounds to it, so a ring with points never ends
  // up empty.
  while (ring.size() > 1 && RoundAlike(ring.back(), ring.front())) {
    ring.pop_back();
    ++dropped;
  }
  return dropped;
}

}  // namespace prepdxf
