// The layers of OUT that no translator reads: after a conversion, each is
// listed with what it holds and the option that gives it a key, and a
// conversion that reaches none of the keys fails.
#pragma once

#include <vector>

#include "shapes/layer_tally.h"

class GDALDataset;

namespace prepdxf {

// Map data: read by GDAL's map reader, or with map tags as fields (an
// export of the map as GeoJSON), which --map airport takes by their tags.
bool IsMapData(GDALDataset& dataset);

// Whether any area or line went to a layer a translator reads.
bool AnyOnTranslatorLayer(const std::vector<OutputLayer>& layers);

// One warning with the layers that hold areas or lines but are no key, each
// with its counts; nothing when there are none. `mapData` adds the hint for
// map data read without the map table.
void ReportUnreadLayers(const std::vector<OutputLayer>& layers, bool mapData);

}  // namespace prepdxf
