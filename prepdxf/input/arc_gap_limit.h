// ArcGapLimit: while it lives, GDAL cuts the arcs of one curved geometry into
// at most kMaxArcPieces pieces each, however short the longest piece allowed.
#pragma once

class OGRGeometry;

namespace prepdxf {

// The most pieces --max-segment cuts one arc into; a longer arc gets longer
// pieces, with a warning.
inline constexpr double kMaxArcPieces = 100'000;

class ArcGapLimit {
 public:
  // `longestPiece` in drawing units, 0 when there is no such limit.
  ArcGapLimit(const OGRGeometry& geometry, double longestPiece);
  ~ArcGapLimit();
  ArcGapLimit(const ArcGapLimit&) = delete;
  ArcGapLimit& operator=(const ArcGapLimit&) = delete;

 private:
  bool set_ = false;
};

}  // namespace prepdxf
