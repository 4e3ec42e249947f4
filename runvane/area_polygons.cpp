#include "emitters.h"

namespace runvane {

void EmitAreaPolygons(const LayerJob&) {}

}  // namespace runvane
