// The command line of prepdxf: IN, OUT, layer mappings with the kind forced
// per layer, the layer listing, the arc step and longest arc piece, whether
// hatch fills count as areas, the drawing units, whether lines are joined,
// and the bounds of a run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/layer_mapping.h"
#include "map/map_options.h"

namespace prepdxf {

struct Options {
  std::string inPath;
  std::string outPath;
  std::vector<LayerMapping> mappings;
  bool listLayers = false;
  bool hatchAreas = false;
  bool help = false;
  bool version = false;
  double arcStep = 5;
  MapOptions map;
  double maxSegment = 0;  // metres; 0: no limit
  bool join = false;
  // --force: OUT is replaced even when prepdxf did not write it, and so is an
  // existing CFG file of --write-cfg or --write-airport-cfg.
  bool force = false;
  // Metres per drawing unit as --units or --scale give it; 0 when neither is
  // given, or when --units says degrees.
  double unitScale = 0;
  std::string unitName;  // the --units unit, empty for --scale
  // --units degrees: the coordinates are longitude and latitude, to be
  // projected around --origin.
  bool unitsInDegrees = false;
  // Accepted, yet worth a word (a KEY no translator reads).
  std::vector<std::string> warnings;
  // Entities once every block is inserted; past this the run stops.
  std::uint64_t maxEntities = 20'000'000;
  // Seconds without progress before the run is stopped; 0 never.
  int timeoutSeconds = 60;
};

// The finest arc step: a full circle in 3600 pieces at most.
inline constexpr double kMinArcStep = 0.1;

// False with `problem` set when the command line is not usable.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& problem);

// The line `prepdxf --version` shows, in the form of the translators' titles.
inline constexpr std::string_view kTitleLine =
    "Prepdxf - drawings and map data into the layout Runvane/Tarnook read version 1.5b";

// The usage text, one line per entry.
const std::vector<std::string_view>& UsageLines();

}  // namespace prepdxf
