// What a DXF drawing says that GDAL does not pass on: the drawing units of its
// header, and which entities are dimensions and leaders (GDAL hands over the
// lines, ticks and texts they are drawn with as plain entities of their own,
// all carrying the handle of the dimension or leader).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace prepdxf {

enum class Annotation { Dimension, Leader };

struct DxfFacts {
  int insUnits = -1;     // $INSUNITS, -1 when the header has none
  int measurement = -1;  // $MEASUREMENT: 0 imperial, 1 metric, -1 none
  std::unordered_map<std::string, Annotation> annotations;  // by entity handle
};

// Reads the HEADER and ENTITIES sections group by group; what cannot be read
// is left out.
DxfFacts ReadDxfFacts(const std::string& path);

// The file starts as a binary DXF does.
bool IsBinaryDxf(const std::string& path);

}  // namespace prepdxf
