/*
 * Joins lines end to end into open chains and rings. Ends within the tolerance share a node and
 * each line is an edge between two nodes; a walk runs on through nodes where exactly two line ends
 * meet and stops at free ends and branches. Lines of fewer than two points are dropped, and every
 * other line goes into exactly one chain.
 */
#include "shapes/segment_joiner.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "base/ring_closure.h"

namespace prepdxf {

namespace {

struct Cell {
  std::int64_t x;
  std::int64_t y;
  bool operator==(const Cell&) const = default;
};

struct CellHash {
  std::size_t operator()(const Cell& cell) const {
    // Without the multiplier, every cell with equal x and y would hash to zero.
    return std::hash<std::int64_t>()(cell.x) ^
           (std::hash<std::int64_t>()(cell.y) * 0x9E3779B97F4A7C15ULL);
  }
};

// End points within the tolerance of each other are one node; a grid of
// tolerance-sized cells finds the neighbours.
class NodeIndex {
 public:
  explicit NodeIndex(double tolerance) : tolerance_(tolerance) {}

  // Points within the tolerance are at most one cell apart, so nine cells are enough. A node keeps
  // the position of its first point: with tolerance 1, points at 0, 0.8 and 1.6 on a line give two
  // nodes, as 1.6 is compared with 0 and not with 0.8.
  std::size_t At(const Point& point) {
    Cell home = CellOf(point);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto found = cells_.find(Cell{home.x + dx, home.y + dy});
        if (found == cells_.end()) continue;
        for (std::size_t node : found->second) {
          const Point& other = positions_[node];
          if (EndsMeetWithin(point.x, point.y, other.x, other.y, tolerance_)) return node;
        }
      }
    }
    positions_.push_back(point);
    cells_[home].push_back(positions_.size() - 1);
    return positions_.size() - 1;
  }

  std::size_t Count() const { return positions_.size(); }

 private:
  Cell CellOf(const Point& point) const {
    // floor keeps cells below zero as wide as the rest; a plain cast would put -0.5 and 0.5 into
    // the same cell. The tolerance must be above zero.
    return Cell{static_cast<std::int64_t>(std::floor(point.x / tolerance_)),
                static_cast<std::int64_t>(std::floor(point.y / tolerance_))};
  }

  double tolerance_;
  std::vector<Point> positions_;
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells_;
};

struct Edge {
  std::size_t line;
  std::size_t from;
  std::size_t to;
};

class Joiner {
 public:
  Joiner(const std::vector<std::vector<Point>>& lines, double tolerance) : lines_(lines) {
    NodeIndex nodes(tolerance);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].size() < 2) continue;
      std::size_t from = nodes.At(lines[i].front());
      std::size_t to = nodes.At(lines[i].back());
      edges_.push_back(Edge{i, from, to});
    }
    incident_.resize(nodes.Count());
    for (std::size_t e = 0; e < edges_.size(); ++e) {
      // A line whose own ends meet is listed twice at its node, so on its own it counts as a ring.
      incident_[edges_[e].from].push_back(e);
      incident_[edges_[e].to].push_back(e);
    }
    used_.assign(edges_.size(), false);
  }

  std::vector<Chain> Run() {
    std::vector<Chain> chains;
    // Chains with ends first, then what is left: rings where every node joins two lines.
    for (std::size_t node = 0; node < incident_.size(); ++node) {
      // Starting at a node in the middle of a chain would split it: for lines A-B and B-C the walk
      // must begin at A or C, not at B.
      if (incident_[node].size() == 2) continue;
      for (std::size_t e : incident_[node]) {
        if (!used_[e]) chains.push_back(Walk(node, e));
      }
    }
    for (std::size_t e = 0; e < edges_.size(); ++e) {
      if (!used_[e]) chains.push_back(Walk(edges_[e].from, e));
    }
    return chains;
  }

 private:
  void Append(Chain& chain, std::size_t e, std::size_t fromNode) {
    const std::vector<Point>& points = lines_[edges_[e].line];
    bool forward = edges_[e].from == fromNode;
    // A later line starts at the node where the chain already ends, so its first point is left out
    // and the earlier line's point stands for both.
    std::size_t skip = chain.points.empty() ? 0 : 1;
    for (std::size_t i = skip; i < points.size(); ++i) {
      chain.points.push_back(forward ? points[i] : points[points.size() - 1 - i]);
    }
  }

  Chain Walk(std::size_t start, std::size_t e) {
    Chain chain;
    std::size_t node = start;
    for (;;) {
      used_[e] = true;
      Append(chain, e, node);
      node = edges_[e].from == node ? edges_[e].to : edges_[e].from;
      if (node == start || incident_[node].size() != 2) break;
      std::size_t next = incident_[node][0] == e ? incident_[node][1] : incident_[node][0];
      if (used_[next]) break;
      e = next;
    }
    // Two lines that run from A to B and back give only three points, which enclose nothing; that
    // chain stays open with its repeated end. With four or more, the last point repeats the first
    // and is dropped.
    if (node == start && chain.points.size() >= 4) {
      chain.closed = true;
      chain.points.pop_back();
    }
    return chain;
  }

  const std::vector<std::vector<Point>>& lines_;
  std::vector<Edge> edges_;
  std::vector<std::vector<std::size_t>> incident_;
  std::vector<bool> used_;
};

}  // namespace

std::vector<Chain> JoinLines(const std::vector<std::vector<Point>>& lines, double tolerance) {
  return Joiner(lines, tolerance).Run();
}

}  // namespace prepdxf
