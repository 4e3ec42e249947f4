// The one read of map data: every feature of the map table is kept (as its
// source holds it) for the end, every aerodrome is noted, and what the table
// does not take is counted. Aerodromes mapped as relations come after all
// ways in an extract, so nothing is decided here about where a feature lies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/map_feature_store.h"
#include "map/map_tags.h"

class GDALDataset;
class OGRFeature;
class OGRLayer;

namespace prepdxf {

struct AerodromeRecord {
  std::string name;  // as tagged; empty when it has none
  std::optional<std::string> icao;
  std::optional<std::string> iata;
  std::optional<std::string> elevation;  // the ele tag
  MapId id;
  // An area's outline is kept in the store; a point has its place.
  std::optional<std::size_t> area;
  double x = 0;
  double y = 0;
  std::uint16_t layer = 0;
};

struct MapLayer {
  OGRLayer* layer = nullptr;
  // In longitude and latitude (else in the source's own metres).
  bool geographic = false;
  // In WGS 84 longitude and latitude, as the origin and the local
  // projection are.
  bool wgs84 = false;
};

// Per row of the table: the features it takes, and the points that have its
// tags but no shape to draw.
struct RowReadCounts {
  std::uint64_t taken = 0;
  std::uint64_t points = 0;
};

struct MapRead {
  MapFeatureStore features;
  std::vector<AerodromeRecord> aerodromes;
  std::vector<MapLayer> layers;
  std::vector<RowReadCounts> rows;
  std::uint64_t notInTable = 0;
  // Aerodromes mapped as neither an area nor a point (an open way).
  std::uint64_t aerodromesWithoutPlace = 0;
};

struct MapReadSettings {
  const std::vector<TagRow>* rows = nullptr;
  double arcStep = 5;
  std::uint64_t maxFeatures = 0;
  // --units degrees: every layer is longitude and latitude.
  bool inDegrees = false;
};

// The row that has a point's tags, whatever shape the row takes; null when
// none has.
const TagRow* FindRowOfPoint(const std::vector<TagRow>& rows, const TagLookup& tags);

// The map id of a feature: the OSM reader's osm_id or osm_way_id by its
// layer, a GeoJSON export's "@id" or "id" (way/123), else its GDAL id.
MapId MapIdOf(const OGRFeature& feature, OGRLayer& layer);

// Reads every feature of `dataset` once. Throws FeatureLimitReached past
// settings.maxFeatures.
MapRead ReadMap(GDALDataset& dataset, const MapReadSettings& settings);

}  // namespace prepdxf
