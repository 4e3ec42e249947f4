// The points of a shape as the translators will see them: every coordinate is
// rounded to the whole metre, so consecutive points that round alike are one.
#pragma once

#include <cstdint>
#include <vector>

#include "base/point.h"

namespace prepdxf {

bool RoundAlike(const Point& a, const Point& b);

// Keeps the first of each run of points that round alike; returns how many went.
std::uint64_t DropRepeats(std::vector<Point>& points);
// For a ring: also drops closing points that round alike with the first.
std::uint64_t DropRingRepeats(std::vector<Point>& ring);

}  // namespace prepdxf
