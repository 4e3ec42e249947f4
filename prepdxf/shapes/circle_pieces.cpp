/*
 * Replaces the overlong last piece of a circle with equal arcs whose chords keep to the longest
 * piece. The centre comes from the first three points, and all points and the other pieces are
 * tested against it before anything changes, so a line that fails a test keeps its points. The
 * direction of the first piece then tells which way round the closing arc runs.
 */
#include "shapes/circle_pieces.h"

#include <ogr_geometry.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace prepdxf {

namespace {

struct Centre {
  double x;
  double y;
};

// The centre of the circle through three points; false when they lie on a line.
bool CentreOf(const OGRLineString& line, Centre& centre) {
  double ax = line.getX(0), ay = line.getY(0);
  double bx = line.getX(1), by = line.getY(1);
  double cx = line.getX(2), cy = line.getY(2);
  double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  // d is four times the signed area of the triangle, so it is zero for points on a line and also
  // when two of them coincide.
  if (d == 0 || !std::isfinite(d)) return false;
  double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  centre.x = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  centre.y = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  return std::isfinite(centre.x) && std::isfinite(centre.y);
}

double AngleOf(const Centre& centre, double x, double y) {
  return std::atan2(y - centre.y, x - centre.x);
}

// The turn from `from` to `to` in the sense of `sense` (its sign), within one turn.
double Sweep(double from, double to, double sense) {
  constexpr double kTurn = 2 * std::numbers::pi;
  double sweep = std::fmod(to - from, kTurn);
  // From 170 to -170 degrees fmod gives -340; with a positive sense that becomes 20, with a
  // negative one it stays -340.
  if (sense > 0 && sweep < 0) sweep += kTurn;
  if (sense < 0 && sweep > 0) sweep -= kTurn;
  return sweep;
}

}  // namespace

void CutClosingPiece(OGRLineString& circle, double longestPiece) {
  const int count = circle.getNumPoints();
  if (count < 4 || longestPiece <= 0) return;
  const int last = count - 1;
  double chord = std::hypot(circle.getX(last) - circle.getX(last - 1),
                            circle.getY(last) - circle.getY(last - 1));
  Centre centre{};
  // The negated comparison also turns away a NaN chord.
  if (!(chord > longestPiece) || !CentreOf(circle, centre)) return;
  double radius = std::hypot(circle.getX(0) - centre.x, circle.getY(0) - centre.y);
  // Only a circle GDAL cut: every point on it, every piece but the last short enough.
  const double slack = 1e-9 * std::max(radius, 1.0);
  for (int i = 0; i < count; ++i) {
    double off = std::hypot(circle.getX(i) - centre.x, circle.getY(i) - centre.y) - radius;
    if (!(std::abs(off) <= slack)) return;
    if (i > 0 && i < last &&
        std::hypot(circle.getX(i) - circle.getX(i - 1), circle.getY(i) - circle.getY(i - 1)) >
            longestPiece + slack) {
      return;
    }
  }
  // Only the sign matters. remainder folds the difference into half a turn either way, so a first
  // piece that crosses the jump of atan2 at 180 degrees keeps its direction.
  double sense = std::remainder(AngleOf(centre, circle.getX(1), circle.getY(1)) -
                                    AngleOf(centre, circle.getX(0), circle.getY(0)),
                                2 * std::numbers::pi);
  double from = AngleOf(centre, circle.getX(last - 1), circle.getY(last - 1));
  double sweep = Sweep(from, AngleOf(centre, circle.getX(last), circle.getY(last)), sense);
  // A chord c spans the angle 2 * asin(c / 2r). With radius 10 and a longest piece of 10 the step
  // is 60 degrees, so a closing sweep of 150 degrees gives 3 pieces of 50.
  double step = 2 * std::asin(std::min(1.0, longestPiece / (2 * radius)));
  if (!(step > 0)) return;
  const int pieces = static_cast<int>(std::ceil(std::abs(sweep) / step));
  if (pieces < 2 || pieces > 1000000) return;
  const bool hasZ = circle.Is3D();
  const double z = hasZ ? circle.getZ(last) : 0;
  OGRLineString cut;
  for (int i = 0; i < last; ++i) {
    if (hasZ) {
      cut.addPoint(circle.getX(i), circle.getY(i), circle.getZ(i));
    } else {
      cut.addPoint(circle.getX(i), circle.getY(i));
    }
  }
  // Only the points between the two ends are computed; the ends are copied, so the closing point
  // stays exactly as it was read.
  for (int i = 1; i < pieces; ++i) {
    double angle = from + sweep * i / pieces;
    double x = centre.x + radius * std::cos(angle);
    double y = centre.y + radius * std::sin(angle);
    if (hasZ) {
      cut.addPoint(x, y, z);
    } else {
      cut.addPoint(x, y);
    }
  }
  if (hasZ) {
    cut.addPoint(circle.getX(last), circle.getY(last), z);
  } else {
    cut.addPoint(circle.getX(last), circle.getY(last));
  }
  circle = cut;
}

}  // namespace prepdxf
