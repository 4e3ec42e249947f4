// ArcExtent: from the group pairs of a DXF text, a bound on the length of its
// longest arc (circles, arcs, ellipses and bulges, inserts' scales included),
// so that the longest piece allowed can be kept from cutting one arc into
// millions of pieces.
#pragma once

#include <string_view>

namespace prepdxf {

class ArcExtent {
 public:
  // The group pairs in file order; `entity` is the name of the entity they
  // belong to.
  void Take(std::string_view entity, int code, std::string_view value);
  // With blocks nested `levels` deep, each insert scaling by up to the
  // largest scale seen.
  double LongestArc(int levels) const;

 private:
  double largestRadius_ = 0;
  double largestCoordinate_ = 0;
  double largestBulge_ = 0;
  double largestScale_ = 1;
};

}  // namespace prepdxf
