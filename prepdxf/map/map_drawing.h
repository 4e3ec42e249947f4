// One drawing of map features: the features given (of the store, unprojected)
// projected into it and handed to the sink as their rows ask, runways drawn
// as lines paved to their width, except where their area polygon is in the
// drawing too, which is taken instead. Says what each row wrote, each
// runway's length and width and where the width came from, and how far the
// features lie from the origin.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "map/map_reading.h"
#include "map/runway_width.h"
#include "shapes/drawing_walk.h"

class OGRGeometry;

namespace prepdxf {

class LayerTally;

// How far from its origin the local projection keeps distances to about one
// part in ten million; beyond it a feature gets a warning.
inline constexpr double kProjectionAccuracyMetres = 5000;

// Projects a feature of a layer (by its index in MapRead::layers) in place
// into the drawing's metres; false when it cannot. Null: the coordinates
// stay as read.
using LayerProjection = std::function<bool(std::uint16_t layer, OGRGeometry& geometry)>;

struct MapDrawingSettings {
  const std::vector<TagRow>* rows = nullptr;
  WalkOptions walk;
  LayerProjection project;
  std::optional<double> runwayWidth;  // --runway-width METRES
};

struct RowWritten {
  std::uint64_t features = 0;
  std::uint64_t areas = 0;
  std::uint64_t lines = 0;
};

struct RunwayReport {
  std::string label;  // its ref, or the way that is the whole runway
  std::size_t ways = 0;
  double length = 0;
  RunwayWidth width;
  // Ways that lie on a runway area of the drawing, which paves them.
  std::size_t onArea = 0;
};

struct MapDrawingReport {
  std::vector<RowWritten> rows;  // per row of the table
  std::vector<RunwayReport> runways;
  std::vector<std::string> warnings;
  // Features with a point farther from the origin than the projection's
  // accuracy, and the farthest distance.
  std::uint64_t far = 0;
  double farthest = 0;
};

// `owners`: for each feature the aerodrome it belongs to (runways of one ref
// are one runway only within one aerodrome); may be empty.
MapDrawingReport DrawMap(const MapRead& read, std::span<const std::uint32_t> features,
                         std::span<const std::size_t> owners, const MapDrawingSettings& settings,
                         DrawingSink& sink, LayerTally& layers);

// The console line of a runway: "Runway 09/27 (4 ways): 1812 m long, 46 m
// wide (its width tag)".
std::string RunwayLine(const RunwayReport& runway);

}  // namespace prepdxf
