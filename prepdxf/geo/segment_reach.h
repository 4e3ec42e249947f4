// How near a shape comes to a bound, in metres, without a geometry library:
// the bound is the segments of its lines and rings (the rings enclosing what
// lies inside them) or a single point; a shape comes within a distance of it
// when any of its segments does, or when one lies inside the other. A bound
// of many segments finds the near ones through an envelope index.
#pragma once

#include <span>
#include <vector>

#include "geo/envelope_index.h"

namespace prepdxf {

// One line or ring as x, y pairs; a ring's last point may repeat its first.
struct ReachPath {
  std::span<const double> xy;
  bool ring = false;
};

class SegmentReach {
 public:
  void AddPath(const ReachPath& path);
  void AddPoint(double x, double y);
  // Indexes the segments; call once all paths are added.
  void Finish();

  bool Empty() const { return segments_.empty() && points_.empty(); }
  Envelope Extent() const { return extent_; }

  // Whether the shape made of `paths` comes within `distance` of the bound
  // (0: touches it).
  bool Within(std::span<const ReachPath> paths, double distance) const;

 private:
  struct Segment {
    double x0, y0, x1, y1;
  };

  bool NearSegment(const Segment& segment, double distance) const;
  // Whether a point lies inside the bound's rings (even-odd).
  bool Inside(double x, double y) const;

  std::vector<Segment> segments_;
  std::vector<Segment> ringSegments_;  // the segments of rings, for inside tests
  std::vector<std::pair<double, double>> points_;
  Envelope extent_;
  EnvelopeIndex index_;
  bool indexed_ = false;
};

// Whether a point lies inside rings given as paths (even-odd).
bool InsideRings(std::span<const ReachPath> paths, double x, double y);

}  // namespace prepdxf
