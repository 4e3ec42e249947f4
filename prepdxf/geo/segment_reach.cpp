/*
 * Tells whether a shape comes within a distance of a bound held as segments and points. AddPath
 * and AddPoint gather the bound and its extent, Finish indexes the segments when there are enough
 * of them, and Within tests the shape segment by segment through NearSegment before it turns to
 * the even-odd inside tests. Segments added after an index is built are missing from it, so Finish
 * has to follow the last AddPath. Without an index each query goes through the segments one by
 * one.
 */
#include "geo/segment_reach.h"

#include <algorithm>
#include <cmath>

namespace prepdxf {

namespace {

// Below this many segments a bound is searched through, not indexed.
constexpr std::size_t kIndexedFrom = 32;

// t is where the nearest point lies along the segment, held to its ends: from (5,3) to
// (0,0)-(4,0), t is 20/16, clamped to 1, and the distance is hypot(1,3), about 3.16. A segment of
// no length takes t = 0 and is measured as a point.
double PointSegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Positive when c lies left of the line from a to b, negative when right, 0 when on it.
double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// The signs are strict, so segments that only touch or overlap do not count as crossing;
// SegmentDistance gets their 0 from an end point instead.
bool SegmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                   double dy) {
  const double d1 = Cross(cx, cy, dx, dy, ax, ay);
  const double d2 = Cross(cx, cy, dx, dy, bx, by);
  const double d3 = Cross(ax, ay, bx, by, cx, cy);
  const double d4 = Cross(ax, ay, bx, by, dx, dy);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double SegmentDistance(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy) {
  if (SegmentsCross(ax, ay, bx, by, cx, cy, dx, dy)) return 0;
  // Two segments that do not cross are nearest at an end of one of them, so four end distances are
  // enough.
  return std::min(
      {PointSegmentDistance(ax, ay, cx, cy, dx, dy), PointSegmentDistance(bx, by, cx, cy, dx, dy),
       PointSegmentDistance(cx, cy, ax, ay, bx, by), PointSegmentDistance(dx, dy, ax, ay, bx, by)});
}

// Even-odd crossings of a ray to the east.
bool CrossesEast(double x, double y, double x0, double y0, double x1, double y1) {
  // An end exactly at the ray's height counts as below it, so a ray through a corner where an
  // outline passes upward or downward is counted once, not twice. Level edges stop here too, which
  // keeps y1 - y0 below from being 0.
  if ((y0 > y) == (y1 > y)) return false;
  return x < x0 + (y - y0) / (y1 - y0) * (x1 - x0);
}

template <typename Visit>
void EachSegment(const ReachPath& path, Visit visit) {
  for (std::size_t i = 0; i + 3 < path.xy.size(); i += 2) {
    visit(path.xy[i], path.xy[i + 1], path.xy[i + 2], path.xy[i + 3]);
  }
  // A ring given without its closing point is closed from its last point.
  const std::size_t n = path.xy.size();
  if (path.ring && n >= 6 && (path.xy[0] != path.xy[n - 2] || path.xy[1] != path.xy[n - 1])) {
    visit(path.xy[n - 2], path.xy[n - 1], path.xy[0], path.xy[1]);
  }
}

}  // namespace

// Crossings are counted over the rings together: a point in a hole crosses the hole's ring and the
// outer one, two in all, and so is outside.
bool InsideRings(std::span<const ReachPath> paths, double x, double y) {
  bool inside = false;
  for (const ReachPath& path : paths) {
    if (!path.ring) continue;
    EachSegment(path, [&](double x0, double y0, double x1, double y1) {
      if (CrossesEast(x, y, x0, y0, x1, y1)) inside = !inside;
    });
  }
  return inside;
}

void SegmentReach::AddPath(const ReachPath& path) {
  // A single point makes no segment in EachSegment and would otherwise be lost.
  if (path.xy.size() == 2) {
    AddPoint(path.xy[0], path.xy[1]);
    return;
  }
  EachSegment(path, [&](double x0, double y0, double x1, double y1) {
    segments_.push_back(Segment{x0, y0, x1, y1});
    // Rings are held a second time on their own because a plain line's crossings would upset the
    // even-odd count in Inside.
    if (path.ring) ringSegments_.push_back(Segment{x0, y0, x1, y1});
    extent_.Include(x0, y0);
    extent_.Include(x1, y1);
  });
}

void SegmentReach::AddPoint(double x, double y) {
  points_.emplace_back(x, y);
  extent_.Include(x, y);
}

void SegmentReach::Finish() {
  if (segments_.size() < kIndexedFrom) return;
  std::vector<Envelope> envelopes;
  envelopes.reserve(segments_.size());
  // Envelope i belongs to segment i; NearSegment relies on this when it uses the index's answers
  // as positions in segments_.
  for (const Segment& s : segments_) {
    envelopes.push_back(Envelope{std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1),
                                 std::max(s.y0, s.y1)});
  }
  index_ = EnvelopeIndex(envelopes);
  indexed_ = true;
}

bool SegmentReach::Inside(double x, double y) const {
  bool inside = false;
  for (const Segment& s : ringSegments_) {
    if (CrossesEast(x, y, s.x0, s.y0, s.x1, s.y1)) inside = !inside;
  }
  return inside;
}

bool SegmentReach::NearSegment(const Segment& segment, double distance) const {
  for (auto [x, y] : points_) {
    if (PointSegmentDistance(x, y, segment.x0, segment.y0, segment.x1, segment.y1) <= distance) {
      return true;
    }
  }
  auto near = [&](const Segment& s) {
    return SegmentDistance(segment.x0, segment.y0, segment.x1, segment.y1, s.x0, s.y0, s.x1,
                           s.y1) <= distance;
  };
  if (!indexed_) return std::any_of(segments_.begin(), segments_.end(), near);
  // The grown box misses no segment within `distance` but may bring in others: with a distance of
  // 10, a gap of 8 both ways meets the box yet is 11.3 away. So `near` measures each one found.
  const Envelope query =
      Envelope{std::min(segment.x0, segment.x1), std::min(segment.y0, segment.y1),
               std::max(segment.x0, segment.x1), std::max(segment.y0, segment.y1)}
          .Grown(distance, distance);
  for (std::uint32_t i : index_.Meeting(query)) {
    if (near(segments_[i])) return true;
  }
  return false;
}

bool SegmentReach::Within(std::span<const ReachPath> paths, double distance) const {
  if (Empty()) return false;
  const Envelope reach = extent_.Grown(distance, distance);
  const ReachPath* first = nullptr;
  for (const ReachPath& path : paths) {
    if (path.xy.size() < 2) continue;
    if (first == nullptr) first = &path;
    if (path.xy.size() == 2) {
      // A segment of no length lets NearSegment serve single points as well.
      const Segment point{path.xy[0], path.xy[1], path.xy[0], path.xy[1]};
      if (NearSegment(point, distance)) return true;
      continue;
    }
    bool near = false;
    EachSegment(path, [&](double x0, double y0, double x1, double y1) {
      // EachSegment cannot be stopped early; once a near segment is found, the remaining visits do
      // nothing.
      if (near) return;
      const Envelope extent{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
      if (extent.Meets(reach)) near = NearSegment(Segment{x0, y0, x1, y1}, distance);
    });
    if (near) return true;
  }
  if (first == nullptr) return false;
  // No segment is near: the shape may still lie inside the bound's rings, or
  // the bound inside the shape's.
  if (!ringSegments_.empty() && Inside(first->xy[0], first->xy[1])) return true;
  if (!segments_.empty()) return InsideRings(paths, segments_.front().x0, segments_.front().y0);
  return InsideRings(paths, points_.front().first, points_.front().second);
}

}  // namespace prepdxf
