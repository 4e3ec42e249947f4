#include "emitters.h"

namespace runvane {

void EmitDottedLines(const LayerJob&) {}

}  // namespace runvane
