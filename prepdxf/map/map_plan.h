// What a map conversion will draw, decided once the extract is read: the
// bound of every aerodrome, the one --aerodrome picks, the largest (whose
// centre is the origin), and the features of the drawing with the aerodrome
// each belongs to. The run and the listing count from the same plan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geo/geo_origin.h"
#include "map/aerodrome_bounds.h"
#include "map/aerodrome_choice.h"
#include "map/map_reading.h"

class GDALDataset;

namespace prepdxf {

struct MapPlanSettings {
  const std::vector<TagRow>* rows = nullptr;
  bool keepAll = false;                  // --all
  std::optional<std::string> aerodrome;  // --aerodrome
  std::optional<GeoOrigin> origin;       // --origin
  MapReadSettings read;
};

// Per row of the table: the features in the drawing and those left out.
struct RowPlan {
  std::uint64_t kept = 0;
  std::uint64_t leftOut = 0;
};

inline constexpr std::size_t kNoAerodrome = static_cast<std::size_t>(-1);

struct MapPlan {
  MapRead read;
  // Per aerodrome of read.aerodromes; when there is none, one bound around
  // the origin given, if any.
  std::vector<AerodromeBound> bounds;
  bool boundAroundOrigin = false;
  std::optional<std::size_t> picked;  // --aerodrome
  std::optional<MainAerodrome> main;  // the picked one, else the largest
  // The drawing's features in the order read, and the aerodrome each
  // belongs to (kNoAerodrome when only --all keeps it).
  std::vector<std::uint32_t> features;
  std::vector<std::size_t> owners;
  std::vector<RowPlan> rows;
};

// Reads `dataset` once and plans the drawing; false with `problem` set when
// --aerodrome picks none.
bool PlanMap(GDALDataset& dataset, const MapPlanSettings& settings, MapPlan& plan,
             std::string& problem);

// The centre of an aerodrome's bound as an origin, when its source is in
// longitude and latitude.
std::optional<GeoOrigin> CentreOf(const MapPlan& plan, std::size_t aerodrome);

}  // namespace prepdxf
