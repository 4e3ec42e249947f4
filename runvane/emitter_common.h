// The steps every feature emitter shares: rereading the drawing from its first
// line, and the "Processed:" line on the console after the block.
#pragma once

#include <cstdint>
#include <string_view>

#include "layer_job.h"

namespace runvane {

// Ends the run through FatalError when the drawing cannot be reopened. The
// scan that follows refuses coordinates that do not fit the block's
// narrowest coordinate column, `columnWidth` characters.
void RewindDrawing(const LayerJob& job, int columnWidth);

// "Processed:" in yellow, the count right-aligned in 7 in white, then the
// feature words in yellow; the colour stays yellow.
void ReportProcessed(std::uint64_t count, std::string_view featureWords);

}  // namespace runvane
