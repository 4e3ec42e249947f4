// How each of runvane's eight feature layers is drawn in the picture: filled
// as an area, as dots along each line, or as a stroke, and in which colour
// code. Everything else the picture shows of a layer comes from runvane's
// layer table.
#pragma once

#include "layer_job.h"
#include "layer_table.h"
#include "short_text.h"

namespace sceneview {

enum class Drawn { Area, Dots, Stroke };

Drawn DrawnAs(runvane::Layer layer);
// The colour code the layer is drawn in: its own where it has one, else the
// configured one.
scenery::ShortText LayerColour(const runvane::LayerJob& job);

}  // namespace sceneview
