// Longitudes near the 180th meridian: an aerodrome that spans it has points at
// +179.99 and -179.99, whose plain centre or extent lies half the earth away.
// Each longitude is taken within half a turn of a reference one before a
// centre, an extent or a distance is worked out.
#pragma once

#include <span>

namespace prepdxf {

// `longitude` moved by whole turns to within 180 degrees of `around`.
double UnwrappedLongitude(double longitude, double around);

// A longitude in -180 (excluded) to 180 (included).
double NormalisedLongitude(double longitude);

// The longitudes of points given as x, y pairs, each unwrapped around the
// one before it, so that a line or ring crossing the meridian stays one
// piece; the first stays as it is.
void UnwrapAlong(std::span<double> xy);

}  // namespace prepdxf
