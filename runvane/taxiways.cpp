#include "emitters.h"

namespace runvane {

void EmitTaxiways(const LayerJob&) {}

}  // namespace runvane
