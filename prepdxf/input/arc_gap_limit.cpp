#include "input/arc_gap_limit.h"

#include <cpl_conv.h>
#include <ogr_geometry.h>

#include <charconv>
#include <cmath>

namespace prepdxf {

ArcGapLimit::ArcGapLimit(const OGRGeometry& geometry, double longestPiece) {
  if (longestPiece <= 0) return;
  OGREnvelope box;
  geometry.getEnvelope(&box);
  // An arc within a box is at most pi times its diagonal long (a full circle
  // has its diameter inside the box), so 3.2 diagonals bound it.
  double diagonal = std::hypot(box.MaxX - box.MinX, box.MaxY - box.MinY);
  double shortest = 3.2 * diagonal / kMaxArcPieces;
  if (!std::isfinite(shortest) || shortest <= longestPiece) return;
  char text[32];
  auto result = std::to_chars(text, text + sizeof text - 1, shortest);
  *result.ptr = '\0';
  CPLSetThreadLocalConfigOption("OGR_ARC_MAX_GAP", text);
  set_ = true;
}

ArcGapLimit::~ArcGapLimit() {
  if (set_) CPLSetThreadLocalConfigOption("OGR_ARC_MAX_GAP", nullptr);
}

}  // namespace prepdxf
