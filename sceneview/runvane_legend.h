// The legend rows of runvane's picture: each feature's swatch and count, and
// its CFG keys with their values, marking a default, a value the output
// syntaxes cannot take and a width the picture draws otherwise.
#pragma once

#include <cstdint>
#include <optional>

#include "config.h"
#include "layer_job.h"
#include "layer_table.h"
#include "output_file.h"
#include "short_text.h"

namespace sceneview {

// Row `row` of the legend for `layer`; `count` is empty for an excluded
// layer, `widest` the widest stroke the picture draws.
void WriteFeatureRow(scenery::OutputFile& out, int row, runvane::Layer layer,
                     const runvane::LayerJob& job, const runvane::ConfigSettings& settings,
                     std::optional<std::uint64_t> count, double widest);

// "46d 12m 30.5s N, 7d 19m 45.2s E", the six values as the CFG gives them.
scenery::ShortText PositionText(const runvane::ConfigSettings& settings);

}  // namespace sceneview
