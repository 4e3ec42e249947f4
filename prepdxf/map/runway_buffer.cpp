#include "map/runway_buffer.h"

#include <ogr_geometry.h>

#include <charconv>
#include <cmath>
#include <vector>

namespace prepdxf {

namespace {

constexpr double kFeetToMetres = 0.3048;
// A mitre longer than this many half-widths is cut: a runway line that
// doubles back would otherwise throw a corner far out.
constexpr double kMitreLimit = 4;

struct Vec {
  double x = 0;
  double y = 0;
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The unit left normal of the segment a->b, or nothing when it has no length.
std::optional<Vec> LeftNormal(const Vec& a, const Vec& b) {
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double length = std::hypot(dx, dy);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return Vec{-dy / length, dx / length};
}

}  // namespace

std::optional<double> ParseWidth(std::string_view text) {
  text = Trim(text);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value) || value <= 0) return std::nullopt;
  std::string_view unit = Trim(text.substr(static_cast<std::size_t>(end - text.data())));
  if (unit.empty() || unit == "m") return value;
  if (unit == "ft" || unit == "'") return value * kFeetToMetres;
  return std::nullopt;
}

std::unique_ptr<OGRPolygon> WidenLine(const OGRLineString& line, double width) {
  // The points without repeats, and the normal of each remaining segment.
  std::vector<Vec> points;
  for (int i = 0; i < line.getNumPoints(); ++i) {
    Vec p{line.getX(i), line.getY(i)};
    if (points.empty() || points.back().x != p.x || points.back().y != p.y) points.push_back(p);
  }
  std::vector<Vec> normals;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    std::optional<Vec> normal = LeftNormal(points[i], points[i + 1]);
    if (!normal) return nullptr;
    normals.push_back(*normal);
  }
  if (normals.empty()) return nullptr;
  const double half = width / 2;
  // The offset of each point: the segment normal at the ends, the mitre of
  // the two neighbouring normals in between.
  std::vector<Vec> offsets;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0 || i + 1 == points.size()) {
      const Vec& n = normals[i == 0 ? 0 : i - 1];
      offsets.push_back(Vec{n.x * half, n.y * half});
      continue;
    }
    Vec sum{normals[i - 1].x + normals[i].x, normals[i - 1].y + normals[i].y};
    double cosine = (sum.x * normals[i].x + sum.y * normals[i].y);
    double scale = cosine > 1 / kMitreLimit ? half / cosine : half * kMitreLimit;
    offsets.push_back(Vec{sum.x * scale, sum.y * scale});
  }
  auto ring = std::make_unique<OGRLinearRing>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    ring->addPoint(points[i].x + offsets[i].x, points[i].y + offsets[i].y);
  }
  for (std::size_t i = points.size(); i-- > 0;) {
    ring->addPoint(points[i].x - offsets[i].x, points[i].y - offsets[i].y);
  }
  ring->closeRings();
  auto polygon = std::make_unique<OGRPolygon>();
  polygon->addRingDirectly(ring.release());
  return polygon;
}

}  // namespace prepdxf
