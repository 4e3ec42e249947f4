#include "emitters.h"

namespace runvane {

void EmitRoads(const LayerJob&) {}

}  // namespace runvane
