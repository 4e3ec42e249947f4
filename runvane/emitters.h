// The feature emitters: each writes the block of one feature layer in the
// syntax of the job's pass and one "Processed:" line on the console.
#pragma once

#include <string_view>

#include "layer_job.h"
#include "output_file.h"

namespace runvane {

void EmitAreaPolygons(const LayerJob& job);  // aprons, second aprons, surfaces
void EmitDottedLines(const LayerJob& job);   // taxiway and night dotted lines
void EmitMarkingLines(const LayerJob& job);
void EmitTaxiways(const LayerJob& job);
void EmitRoads(const LayerJob& job);

// The SCASM rotated call shared by the marking line and taxiway headers.
void WriteRotatedCall(scenery::OutputFile& out, std::string_view rotation);

}  // namespace runvane
