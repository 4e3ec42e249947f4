// The widths in metres that runvane's line layers are drawn with: a
// taxiway's or a road's width as its pass writes it, the marking lines' fixed
// width, and dots sized by the frame; no stroke is drawn wider than the
// drawing itself.
#pragma once

#include <limits>
#include <optional>

#include "layer_job.h"
#include "layer_table.h"
#include "picture_frame.h"

namespace sceneview {

// The width as the pass writes it: cut to six characters, except in the
// Scenery Maker roads, which write it whole. Empty when that is no number
// the picture can draw.
std::optional<double> WrittenWidth(const runvane::LayerJob& job, runvane::Layer layer);

inline constexpr double kAnyWidth = std::numeric_limits<double>::infinity();

// The stroke width of a line layer: a width that is no number is drawn 1 m
// wide, and none wider than `widest`. The dots follow the frame, which is not
// known while the extent is measured (null then).
double StrokeWidth(const runvane::LayerJob& job, runvane::Layer layer, const PictureFrame* frame,
                   double widest);

}  // namespace sceneview
