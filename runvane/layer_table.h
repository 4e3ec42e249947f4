// The eight feature layers: which keyword leaves each out, which emitter
// writes it, and how its LayerJob is filled from the configuration.
#pragma once

#include <array>

#include "config.h"
#include "layer_job.h"

namespace runvane {

enum class Layer {
  Apron,
  SecondApron,
  Surfaces,
  TaxiLines,
  NiteLines,
  MarkingLines,
  Taxiways,
  Roads,
};

using PassLayerOrder = std::array<Layer, 8>;

inline constexpr PassLayerOrder kScasmLayerOrder = {
    Layer::Apron,     Layer::SecondApron,  Layer::Surfaces, Layer::TaxiLines,
    Layer::NiteLines, Layer::MarkingLines, Layer::Taxiways, Layer::Roads,
};
inline constexpr PassLayerOrder kBglCompLayerOrder = {
    Layer::SecondApron, Layer::Apron,        Layer::Surfaces, Layer::TaxiLines,
    Layer::NiteLines,   Layer::MarkingLines, Layer::Roads,    Layer::Taxiways,
};

bool LayerExcluded(Layer layer, const ConfigSettings& settings);
// What every job of a pass in `syntax` shares, from the configuration: the
// drawing, the reference point and the scale, altitude and rotation texts.
// The output file is the caller's to set.
LayerJob FillPassJob(const ConfigSettings& settings, OutputSyntax syntax, scenery::DxfReader& dxf);
// `passJob` carries what every job of the pass shares; the layer's own
// fields are filled in on a copy of it.
LayerJob FillLayerJob(Layer layer, const ConfigSettings& settings, const LayerJob& passJob);
void EmitLayer(Layer layer, const LayerJob& job);

}  // namespace runvane
