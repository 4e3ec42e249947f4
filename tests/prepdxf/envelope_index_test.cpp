// The envelope index finds exactly the envelopes a plain test of each finds:
// many scattered ones, touching edges, empty ones, none at all.
#include "geo/envelope_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using prepdxf::Envelope;
using prepdxf::EnvelopeIndex;

std::vector<std::uint32_t> EachTested(const std::vector<Envelope>& envelopes,
                                      const Envelope& query) {
  std::vector<std::uint32_t> found;
  for (std::uint32_t i = 0; i < envelopes.size(); ++i) {
    if (!envelopes[i].Empty() && envelopes[i].Meets(query)) found.push_back(i);
  }
  return found;
}

TEST(EnvelopeIndex, FindsWhatATestOfEachFinds) {
  // Aerodromes over a continent: small envelopes, a few large ones, some
  // stacked on one another.
  std::mt19937 random(22);
  std::uniform_real_distribution<double> place(-20, 40);
  std::uniform_real_distribution<double> size(0, 0.05);
  for (std::size_t count : {1u, 15u, 16u, 17u, 257u, 5000u}) {
    std::vector<Envelope> envelopes;
    for (std::size_t i = 0; i < count; ++i) {
      const double x = place(random);
      const double y = place(random);
      const double grow = i % 97 == 0 ? 3 : size(random);
      envelopes.push_back(Envelope{x, y, x + grow, y + grow});
      if (i % 50 == 0) envelopes.push_back(envelopes.back());
    }
    const EnvelopeIndex index(envelopes);
    for (int q = 0; q < 200; ++q) {
      const double x = place(random);
      const double y = place(random);
      const Envelope query{x, y, x + size(random) * 10, y + size(random) * 10};
      EXPECT_EQ(index.Meeting(query), EachTested(envelopes, query)) << count << " " << q;
    }
  }
}

TEST(EnvelopeIndex, EdgesEmptiesAndNothing) {
  const std::vector<Envelope> envelopes = {
      {0, 0, 1, 1}, {}, {2, 2, 2, 2}, {1, 1, 3, 3}, {5, 5, 4, 4}};
  const EnvelopeIndex index(envelopes);
  // A touching edge or corner meets; a point envelope is found.
  EXPECT_EQ(index.Meeting(Envelope{1, 1, 1, 1}), (std::vector<std::uint32_t>{0, 3}));
  EXPECT_EQ(index.Meeting(Envelope{2, 2, 2.5, 2.5}), (std::vector<std::uint32_t>{2, 3}));
  EXPECT_TRUE(index.Meeting(Envelope{3.5, 3.5, 4.5, 4.5}).empty());
  EXPECT_TRUE(index.Meeting(Envelope{}).empty());
  EXPECT_TRUE(EnvelopeIndex(std::vector<Envelope>{}).Meeting(Envelope{0, 0, 1, 1}).empty());
}

}  // namespace
