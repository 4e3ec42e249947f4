// The shape class of a map feature's geometry, as the map table's rows take
// it: polygons are areas, line strings lines, anything else neither.
#pragma once

#include "map/map_tags.h"

class OGRGeometry;

namespace prepdxf {

FeatureClass ClassOf(const OGRGeometry& geometry);

}  // namespace prepdxf
