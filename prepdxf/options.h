// The command line of prepdxf: IN, OUT, layer mappings, the layer listing,
// the arc step and whether hatch fills count as areas.
#pragma once

#include <string>
#include <vector>

#include "map_options.h"
#include "short_text.h"

namespace prepdxf {

struct LayerMapping {
  std::string name;        // source layer, exactly as the drawing names it
  scenery::ShortText key;  // layer written instead
};

struct Options {
  std::string inPath;
  std::string outPath;
  std::vector<LayerMapping> mappings;
  bool listLayers = false;
  bool hatchAreas = false;
  bool help = false;
  double arcStep = 5;
  MapOptions map;
};

// False with `problem` set when the command line is not usable.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& problem);

// The usage text, one line per entry.
const std::vector<std::string_view>& UsageLines();

}  // namespace prepdxf
