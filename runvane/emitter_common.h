// The steps every feature emitter shares: the entities of its layer in the
// order of the drawing, the SCASM rotated call of the block headers, and the
// "Processed:" line on the console after the block.
#pragma once

#include <cstdint>
#include <string_view>

#include "layer_job.h"
#include "output_file.h"

namespace runvane {

// Hands the sink the entities of the job's key, refusing coordinates that do
// not fit the block's narrowest coordinate column (the job's `coordinates`):
// replayed from the run's one read of the drawing when the job has it, else
// read from the drawing's first line again.
void ReadPolylines(const LayerJob& job, scenery::PolylineSink& sink);
void ReadSegments(const LayerJob& job, scenery::SegmentSink& sink);

// Ends the run through FatalError when the drawing cannot be reopened. The
// scan that follows refuses coordinates that do not fit the job's
// `coordinates`.
void RewindDrawing(const LayerJob& job);

// The six SCASM lines from the rotated call to the ":d2" label, the same in
// the header of every block.
void WriteRotatedCall(scenery::OutputFile& out, std::string_view rotation);

// "Processed:" in yellow, the count right-aligned in 7 in white, then the
// feature words in yellow; the colour stays yellow.
void ReportProcessed(std::uint64_t count, std::string_view featureWords);

}  // namespace runvane
