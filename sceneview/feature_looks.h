// How each of runvane's eight feature layers appears in the picture and its
// legend: its block's title, the words of its console count, the keywords
// shown beside it, and how it is drawn.
#pragma once

#include <string_view>

#include "config.h"
#include "layer_table.h"

namespace sceneview {

enum class Drawn { Area, Dots, Stroke };

// A keyword shown in the legend with its value; null where a layer has none.
struct ShownKey {
  std::string_view name;
  scenery::ConfigValue runvane::ConfigSettings::*value = nullptr;
};

struct FeatureLook {
  std::string_view title;
  std::string_view featureWords;  // as the "Processed:" line has them
  std::string_view excludedBy;
  Drawn drawn;
  // The narrowest coordinate column of the layer's statements: the reader
  // refuses a coordinate that does not fit, as the layer's emitter has it.
  int columnWidth;
  ShownKey colour;
  ShownKey texture;
  ShownKey brightness;
  ShownKey dots;
  ShownKey width;
};

const FeatureLook& LookOf(runvane::Layer layer);

// The taxiway dotted lines are written in a fixed colour.
inline constexpr std::string_view kTaxiLineColour = "11";

}  // namespace sceneview
