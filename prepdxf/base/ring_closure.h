// When a shape is closed: its ends lie within a millimetre of each other in the
// written metres. Arcs that close a shape (a filleted corner) end a rounding
// error off their start, never exactly on it.
#pragma once

#include <cmath>

namespace prepdxf {

inline constexpr double kClosingToleranceMetres = 0.001;

inline bool EndsMeetWithin(double x0, double y0, double x1, double y1, double tolerance) {
  return std::abs(x0 - x1) <= tolerance && std::abs(y0 - y1) <= tolerance;
}

}  // namespace prepdxf
