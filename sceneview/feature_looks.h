// How each of runvane's eight feature layers is drawn in the picture: filled
// as an area, as dots along each line, or as a stroke. Everything else the
// picture shows of a layer comes from runvane's layer table.
#pragma once

#include "layer_table.h"

namespace sceneview {

enum class Drawn { Area, Dots, Stroke };

Drawn DrawnAs(runvane::Layer layer);

}  // namespace sceneview
