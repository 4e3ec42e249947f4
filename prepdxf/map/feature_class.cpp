/*
 * Sorts a geometry into area, line or neither by its flattened type, so shapes with Z or M values
 * class like plain ones, and points and mixed collections become Other.
 */
#include "map/feature_class.h"

#include <ogr_geometry.h>

namespace prepdxf {

FeatureClass ClassOf(const OGRGeometry& geometry) {
  switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPolygon:
    case wkbMultiPolygon:
    case wkbCurvePolygon:
    case wkbMultiSurface:
    case wkbTriangle:
      return FeatureClass::Area;
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
      return FeatureClass::Line;
    default:
      return FeatureClass::Other;
  }
}

}  // namespace prepdxf
