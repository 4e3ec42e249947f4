#include "emitters.h"

namespace runvane {

void EmitMarkingLines(const LayerJob&) {}

void WriteRotatedCall(scenery::OutputFile&, std::string_view) {}

}  // namespace runvane
