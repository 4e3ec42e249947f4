// The eight feature layers: which keyword leaves each out, which emitter
// writes it, the fixed texts of its block, and how its LayerJob is filled
// from the configuration. Every program that shows or feeds a layer reads
// these rows.
#pragma once

#include <array>
#include <string_view>

#include "config.h"
#include "coordinate_range.h"
#include "dxf_reader.h"
#include "entity_scan.h"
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

// In the order of the enumeration.
inline constexpr PassLayerOrder kAllLayers = {
    Layer::Apron,     Layer::SecondApron,  Layer::Surfaces, Layer::TaxiLines,
    Layer::NiteLines, Layer::MarkingLines, Layer::Taxiways, Layer::Roads,
};
inline constexpr PassLayerOrder kScasmLayerOrder = kAllLayers;
inline constexpr PassLayerOrder kBglCompLayerOrder = {
    Layer::SecondApron, Layer::Apron,        Layer::Surfaces, Layer::TaxiLines,
    Layer::NiteLines,   Layer::MarkingLines, Layer::Roads,    Layer::Taxiways,
};

using Emitter = void (*)(const LayerJob&);

struct LayerRow {
  Emitter emitter;
  bool ConfigSettings::*excludedBy;
  std::string_view layerName;  // empty where the layer's emitter does not read it
  std::string_view layerKey;
  std::string_view layerNumber;
  scenery::EntityKind entities;  // the entities the key selects
  // The block's title, in its title line of `titleLineLength` characters and
  // in the picture's legend.
  std::string_view title;
  int titleLineLength;
  std::string_view reportWords;  // what the "Processed:" line says after the count
  // The narrowest coordinate column of the layer's statements.
  int columnWidth;
  // The line colour code of a layer drawn in a colour of its own instead of
  // `colour`; empty for the others.
  std::string_view fixedColour;
  // Null where the layer's emitter does not read the field.
  ConfigValue ConfigSettings::*colour;
  ConfigValue ConfigSettings::*texture;
  ConfigValue ConfigSettings::*brightness;
  ConfigValue ConfigSettings::*dots;
  ConfigValue ConfigSettings::*width;
  // What the layer's statements write of each coordinate: for the areas only
  // its whole number, which the read makes from the digits.
  scenery::CoordinateUse coordinateUse = scenery::CoordinateUse::Value;

  // The coordinates the layer's statements can write; the reader refuses any other.
  constexpr scenery::CoordinateRange Coordinates() const {
    return scenery::ColumnRange(columnWidth);
  }
};

const LayerRow& LayerRowOf(Layer layer);

// ";-----------[ APRONS ]---…", filled with dashes to the row's length.
scenery::ShortText SectionTitle(const LayerRow& row);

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
