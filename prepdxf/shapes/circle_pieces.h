// GDAL cuts a full circle by the longest piece allowed (OGR_ARC_MAX_GAP) except
// for its last piece, the one that closes it; that one is cut here.
#pragma once

class OGRLineString;

namespace prepdxf {

// When all points of the closed line `circle` lie on one circle and only its
// last piece is longer than `longestPiece`, that piece is cut into arcs whose
// chords are at most `longestPiece`; any other line is left as it is.
void CutClosingPiece(OGRLineString& circle, double longestPiece);

}  // namespace prepdxf
