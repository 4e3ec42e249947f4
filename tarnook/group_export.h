// ExportAllGroups: the three polygon groups in their order, the later ones
// written on a second processor, ahead, while the first are written, when
// the run's one read holds enough of them to gain by it.
#pragma once

#include "airport_config.h"
#include "polygon_export.h"

namespace tarnook {

// Throws what ExportPolygons throws, from the group that meets it.
void ExportAllGroups(AirportExport& run, const AirportSettings& settings);

}  // namespace tarnook
