#include "geo/envelope_index.h"

#include <cmath>

namespace prepdxf {

namespace {

constexpr std::uint32_t kFanOut = 16;

double CentreX(const Envelope& e) {
  return (e.minX + e.maxX) / 2;
}

double CentreY(const Envelope& e) {
  return (e.minY + e.maxY) / 2;
}

// Orders `order` (indexes into `envelopes`) as sort-tile-recursive packing
// does: into vertical slices by centre X, each slice by centre Y, so that
// each run of kFanOut entries holds neighbours.
void TileOrder(std::vector<std::uint32_t>& order, const std::vector<Envelope>& envelopes) {
  auto byX = [&](std::uint32_t a, std::uint32_t b) {
    return CentreX(envelopes[a]) < CentreX(envelopes[b]);
  };
  auto byY = [&](std::uint32_t a, std::uint32_t b) {
    return CentreY(envelopes[a]) < CentreY(envelopes[b]);
  };
  std::stable_sort(order.begin(), order.end(), byX);
  const std::size_t runs = (order.size() + kFanOut - 1) / kFanOut;
  const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(runs))));
  const std::size_t perSlice = slices * kFanOut;
  for (std::size_t start = 0; start < order.size(); start += perSlice) {
    auto end =
        order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), start + perSlice));
    std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(start), end, byY);
  }
}

}  // namespace

EnvelopeIndex::EnvelopeIndex(const std::vector<Envelope>& envelopes) {
  for (std::uint32_t i = 0; i < envelopes.size(); ++i) {
    if (!envelopes[i].Empty()) items_.push_back(i);
  }
  if (items_.empty()) return;
  TileOrder(items_, envelopes);
  for (std::uint32_t item : items_) itemEnvelopes_.push_back(envelopes[item]);
  // The leaves, then each level above them, until one node holds all.
  std::uint32_t levelStart = 0;
  for (std::uint32_t first = 0; first < items_.size(); first += kFanOut) {
    Node leaf{{},
              first,
              std::min<std::uint32_t>(kFanOut, static_cast<std::uint32_t>(items_.size()) - first)};
    for (std::uint32_t i = 0; i < leaf.count; ++i) leaf.envelope.Include(itemEnvelopes_[first + i]);
    nodes_.push_back(leaf);
  }
  leafCount_ = static_cast<std::uint32_t>(nodes_.size());
  auto levelEnd = static_cast<std::uint32_t>(nodes_.size());
  while (levelEnd - levelStart > 1) {
    // Children of one parent must stand together, so the level is kept in
    // its order: its nodes are neighbours already, being made of neighbours.
    for (std::uint32_t first = levelStart; first < levelEnd; first += kFanOut) {
      Node parent{{}, first, std::min(kFanOut, levelEnd - first)};
      for (std::uint32_t i = 0; i < parent.count; ++i) {
        parent.envelope.Include(nodes_[first + i].envelope);
      }
      nodes_.push_back(parent);
    }
    levelStart = levelEnd;
    levelEnd = static_cast<std::uint32_t>(nodes_.size());
  }
}

std::vector<std::uint32_t> EnvelopeIndex::Meeting(const Envelope& query) const {
  std::vector<std::uint32_t> found;
  if (nodes_.empty() || query.Empty()) return found;
  std::vector<std::uint32_t> stack = {static_cast<std::uint32_t>(nodes_.size() - 1)};
  while (!stack.empty()) {
    const std::uint32_t at = stack.back();
    stack.pop_back();
    const Node& node = nodes_[at];
    if (!node.envelope.Meets(query)) continue;
    if (at < leafCount_) {
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        if (itemEnvelopes_[i].Meets(query)) found.push_back(items_[i]);
      }
      continue;
    }
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) stack.push_back(i);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::size_t EnvelopeIndex::MemoryBytes() const {
  return items_.capacity() * sizeof(std::uint32_t) + itemEnvelopes_.capacity() * sizeof(Envelope) +
         nodes_.capacity() * sizeof(Node);
}

}  // namespace prepdxf
