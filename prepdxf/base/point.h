// A point of a drawing as prepdxf passes it on: X east, Y north, Z up.
#pragma once

namespace prepdxf {

struct Point {
  double x = 0;
  double y = 0;
  double z = 0;
};

}  // namespace prepdxf
