/*
 * Reads the dataset once, bounds its aerodromes and decides which features the drawing holds and
 * which aerodrome owns each. PlanMap works in a fixed order: read, pick, bound, choose the main
 * aerodrome, assign owners, then filter and count per row. CentreOf works on a finished plan, as
 * it needs both the bounds and the layers.
 */
#include "map/map_plan.h"

#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <memory>

namespace prepdxf {

namespace {

// The first layer in longitude and latitude: where an origin given lies.
std::optional<std::uint16_t> GeographicLayer(const MapRead& read) {
  for (std::size_t i = 0; i < read.layers.size(); ++i) {
    if (read.layers[i].geographic) return static_cast<std::uint16_t>(i);
  }
  return std::nullopt;
}

}  // namespace

bool PlanMap(GDALDataset& dataset, const MapPlanSettings& settings, MapPlan& plan,
             std::string& problem) {
  const std::vector<TagRow>& rows = *settings.rows;
  plan.read = ReadMap(dataset, settings.read);
  const MapRead& read = plan.read;
  // Picking comes before bounding, so a name that matches no aerodrome ends the plan before any
  // bound is worked out.
  if (settings.aerodrome) {
    const AerodromePick pick = PickAerodrome(read.aerodromes, *settings.aerodrome);
    if (!pick.index) {
      problem = pick.problem;
      return false;
    }
    plan.picked = pick.index;
  }
  AerodromeBounder bounder(read, rows);
  // bounds[i] belongs to aerodromes[i]; the picked index, the owners and CentreOf all rely on
  // this.
  for (std::size_t i = 0; i < read.aerodromes.size(); ++i) plan.bounds.push_back(bounder.Bound(i));
  // Without aerodromes the given origin bounds the drawing instead. If no layer is in longitude
  // and latitude, the bounds stay empty and everything in the table is kept.
  if (plan.bounds.empty() && settings.origin) {
    if (std::optional<std::uint16_t> layer = GeographicLayer(read)) {
      plan.bounds.push_back(
          bounder.BoundAround(settings.origin->Longitude(), settings.origin->Latitude(), *layer));
      plan.boundAroundOrigin = true;
    }
  }
  if (plan.picked) {
    plan.main =
        MainAerodrome{*plan.picked, "chosen by --aerodrome of " +
                                        std::to_string(read.aerodromes.size()) + " aerodromes"};
  } else if (!read.aerodromes.empty()) {
    // Points are measured by the ground their features cover only when no
    // aerodrome is an area: the measure takes a geometry library's time.
    const bool anyArea =
        std::any_of(plan.bounds.begin(), plan.bounds.end(),
                    [](const AerodromeBound& b) { return b.kind == BoundKind::Area; });
    // A single bound has nothing to be compared with, so it is not measured.
    if (!anyArea && plan.bounds.size() > 1) {
      for (AerodromeBound& bound : plan.bounds) bound.size = bounder.GroundCovered(bound);
    }
    plan.main = ChooseMainAerodrome(plan.bounds);
  }
  // Each feature once, for the first aerodrome it belongs to.
  std::vector<std::size_t> owner(read.features.Count(), kNoAerodrome);
  for (std::size_t a = 0; a < plan.bounds.size(); ++a) {
    // Skipping the others also gives a feature shared with an earlier aerodrome to the picked one.
    // Without a pick, a feature in bounds 0 and 2 goes to 0.
    if (plan.picked && a != *plan.picked) continue;
    for (std::uint32_t feature : plan.bounds[a].features) {
      if (owner[feature] == kNoAerodrome) owner[feature] = a;
    }
  }
  const bool unbounded = plan.bounds.empty();
  plan.rows.assign(rows.size(), RowPlan{});
  for (std::size_t i = 0; i < read.features.Count(); ++i) {
    const std::uint32_t row = read.features.Feature(i).row;
    if (row >= rows.size()) continue;  // an aerodrome's outline
    // Kept when it has an owner, when there is no bound at all, or when --all is given and its row
    // is not limited to the inside of aerodromes.
    const bool kept = owner[i] != kNoAerodrome || unbounded ||
                      (settings.keepAll && !rows[row].insideAerodromeOnly);
    ++(kept ? plan.rows[row].kept : plan.rows[row].leftOut);
    if (!kept) continue;
    plan.features.push_back(static_cast<std::uint32_t>(i));
    // Pushed together with the feature, so owners[k] always belongs to features[k].
    plan.owners.push_back(owner[i]);
  }
  return true;
}

std::optional<GeoOrigin> CentreOf(const MapPlan& plan, std::size_t aerodrome) {
  const AerodromeRecord& record = plan.read.aerodromes[aerodrome];
  if (!plan.read.layers[record.layer].geographic) return std::nullopt;
  const AerodromeBound& bound = plan.bounds[aerodrome];
  double longitude = bound.centreX;
  double latitude = bound.centreY;
  // The origin is on WGS 84, as the projection and the translators' reference
  // point are.
  const MapLayer& layer = plan.read.layers[record.layer];
  const OGRSpatialReference* source = layer.layer->GetSpatialRef();
  // A layer without a reference can still count as geographic; its centre is then used as it
  // stands.
  if (source != nullptr && !layer.wgs84) {
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // The axis order is set on a copy, leaving the layer's reference alone. Both sides use
    // longitude first, matching the order in which Transform gets the values.
    OGRSpatialReference ordered(*source);
    ordered.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toWgs84(
        OGRCreateCoordinateTransformation(&ordered, &wgs84));
    if (!toWgs84 || !toWgs84->Transform(1, &longitude, &latitude)) return std::nullopt;
  }
  return GeoOrigin::FromDegrees(latitude, longitude);
}

}  // namespace prepdxf
