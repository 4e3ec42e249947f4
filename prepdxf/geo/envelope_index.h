// Which of many envelopes meet a given one, without testing each: a packed
// R-tree, built once over all envelopes (sorted into runs of neighbours, the
// runs' envelopes sorted again, up to one root), so that a query takes
// logarithmic time and building the index n log n.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace prepdxf {

struct Envelope {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  bool Empty() const { return !(minX <= maxX && minY <= maxY); }
  bool Meets(const Envelope& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  void Include(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  void Include(const Envelope& other) {
    if (other.Empty()) return;
    Include(other.minX, other.minY);
    Include(other.maxX, other.maxY);
  }
  Envelope Grown(double dx, double dy) const {
    return Envelope{minX - dx, minY - dy, maxX + dx, maxY + dy};
  }
  Envelope Shifted(double dx) const { return Envelope{minX + dx, minY, maxX + dx, maxY}; }
};

class EnvelopeIndex {
 public:
  EnvelopeIndex() = default;
  // Item i is envelopes[i]; empty envelopes are never found.
  explicit EnvelopeIndex(const std::vector<Envelope>& envelopes);

  // The items whose envelopes meet `query`, in increasing order.
  std::vector<std::uint32_t> Meeting(const Envelope& query) const;

  std::size_t MemoryBytes() const;

 private:
  struct Node {
    Envelope envelope;
    std::uint32_t first;  // first child node, or first entry of a leaf
    std::uint32_t count;
  };

  std::vector<std::uint32_t> items_;  // in the order the leaves hold them
  std::vector<Envelope> itemEnvelopes_;
  std::vector<Node> nodes_;  // leaves first, the root last
  std::uint32_t leafCount_ = 0;
};

}  // namespace prepdxf
