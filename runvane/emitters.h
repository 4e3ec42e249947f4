// The feature emitters: each writes the block of one feature layer in the
// syntax of the job's pass and one "Processed:" line on the console.
#pragma once

#include "layer_job.h"

namespace runvane {

void EmitAreaPolygons(const LayerJob& job);  // aprons, second aprons, surfaces
void EmitDottedLines(const LayerJob& job);   // taxiway and night dotted lines
void EmitMarkingLines(const LayerJob& job);
void EmitTaxiways(const LayerJob& job);
void EmitRoads(const LayerJob& job);

}  // namespace runvane
