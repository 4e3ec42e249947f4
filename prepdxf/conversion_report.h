// What a conversion says once the drawing is read: per layer the areas and
// lines written, what was skipped and why, the notes on holes, outlines left
// open and coordinates in degrees, and the layers no translator reads.
#pragma once

#include <cstdint>
#include <string>

#include "geo/unit_choice.h"
#include "input/fit_point_splines.h"
#include "shapes/layer_tally.h"
#include "shapes/shape_writer.h"

namespace prepdxf {

// What the walk of a conversion leaves to report.
struct WalkResults {
  const LayerTally& layers;
  const ShapeWriter& shapes;
  const SkipCounts& skipped;
  const FitPointSplines& splines;
};

// What the report names and how the run was asked for.
struct ResultNames {
  const std::string& inPath;
  const std::string& outPath;
  bool joined;   // --join
  bool mapData;  // map data read without the map table
};

// False, with OUT's line left out, when no area or line reached a layer a
// translator reads.
bool ReportResult(const WalkResults& walked, const UnitChoice& units, const ResultNames& names);

}  // namespace prepdxf
