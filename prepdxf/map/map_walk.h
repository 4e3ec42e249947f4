// Walks map data by its tags instead of its layers: each feature that a row
// of the map table takes is written on the row's layer key, in the row's
// kind, after the projection into local metres.
#pragma once

#include <cstdint>
#include <vector>

#include "map/map_tags.h"
#include "shapes/drawing_walk.h"

class GDALDataset;

namespace prepdxf {

class AerodromeSet;

struct MapWalkSettings {
  const std::vector<TagRow>* rows = nullptr;
  const AerodromeSet* aerodromes = nullptr;
  // Keep features outside the aerodrome areas.
  bool keepAll = false;
  WalkOptions walk;
};

struct MapTally {
  std::uint64_t taken = 0;
  std::uint64_t notInTable = 0;
  std::uint64_t outside = 0;
  // Features of rows bound to the aerodrome (highways other than service
  // roads) outside it, or with no aerodrome area at all.
  std::uint64_t awayFromAerodrome = 0;
};

// The shape class of a geometry: polygons are areas, line strings lines.
FeatureClass ClassOf(const OGRGeometry& geometry);

void WalkMap(GDALDataset& dataset, const MapWalkSettings& settings, DrawingSink& sink,
             MapTally& tally);

}  // namespace prepdxf
