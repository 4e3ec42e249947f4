/*
 * Reads a dataset in one pass and sorts its features into aerodromes, drawable features and mere
 * counts. ReadMap registers the layers first, then hands each feature to Reader, which matches its
 * tags against the table and stores what a row takes. Rows and layers are referred to by index
 * throughout, so the table must keep its order and its size for as long as the result is used.
 */
#include "map/map_reading.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <charconv>
#include <map>
#include <memory>

#include "geo/local_projection.h"
#include "input/watchdog.h"
#include "map/feature_class.h"
#include "map/feature_tags.h"
#include "shapes/drawing_walk.h"

namespace prepdxf {

namespace {

// Larger than any index into the table, so an aerodrome's outline lies in the same store as the
// features but is told apart by `row >= rows.size()`.
constexpr std::uint32_t kAerodromeRow = 0xFFFFFFFF;

// The whole text must be the number: "123" and "-5" pass, while "12a", "+5", an empty text and a
// value beyond 64 bits give nothing.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Null for a field that is absent, unset or null. The text belongs to the feature, so parse or
// copy it before reading on.
const char* StringField(const OGRFeature& feature, const char* name) {
  const int index = feature.GetDefnRef()->GetFieldIndex(name);
  if (index < 0 || !feature.IsFieldSetAndNotNull(index)) return nullptr;
  return feature.GetFieldAsString(index);
}

// "way/123", "node/7", "relation/9"
std::optional<MapId> TypedId(std::string_view text) {
  for (std::string_view kind : {"node/", "way/", "relation/"}) {
    if (!text.starts_with(kind)) continue;
    if (std::optional<std::int64_t> number = WholeNumber(text.substr(kind.size()))) {
      return MapId{kind.front() == 'n' ? 'n' : kind.front() == 'w' ? 'w' : 'r', *number};
    }
  }
  return std::nullopt;
}

// Serves a single read: the constructor sizes the counters, NoteLayers must run before the first
// feature is fetched, and Feature is then called once per feature. It holds references to the
// settings and the result, which must outlive it.
class Reader {
 public:
  Reader(const MapReadSettings& settings, MapRead& read) : settings_(settings), read_(read) {
    read_.rows.assign(settings.rows->size(), RowReadCounts{});
  }

  // The layers are looked at before the read: a layer's extent may be
  // read through its features, which would start its reading again.
  void NoteLayers(GDALDataset& dataset) {
    for (OGRLayer* layer : dataset.GetLayers()) LayerIndex(*layer);
  }

  void Feature(OGRLayer& layer, const OGRFeature& feature) {
    const OGRGeometry* geometry = feature.GetGeometryRef();
    if (geometry == nullptr || geometry->IsEmpty()) {
      ++read_.notInTable;
      return;
    }
    // The table asks for a few keys many times over; each is looked up once.
    std::vector<std::pair<std::string_view, std::optional<std::string>>> known;
    // A missing tag is remembered as well, so it is not looked up again. `known` keeps views of
    // the keys, whose text must therefore live until this feature is done.
    TagLookup tags = [&feature, &known](std::string_view key) {
      for (const auto& [name, value] : known) {
        if (name == key) return value;
      }
      known.emplace_back(key, FeatureTag(feature, key));
      return known.back().second;
    };
    const std::uint16_t layerIndex = LayerIndex(layer);
    // Tested ahead of the table, so an aerodrome becomes a record and never a feature to draw,
    // even if a row would match its tags.
    if (tags("aeroway") == "aerodrome") {
      Aerodrome(feature, *geometry, tags, layer, layerIndex);
      return;
    }
    const FeatureClass shape = ClassOf(*geometry);
    const std::vector<TagRow>& rows = *settings_.rows;
    // Such a shape is only counted, under the row that would have taken it as a line or an area;
    // nothing of it is stored.
    if (shape == FeatureClass::Other) {
      const TagRow* row = FindRowOfPoint(rows, tags);
      if (row != nullptr) {
        // The row points into the vector, so the difference from its start is the index that the
        // counters share with StoredFeature::row.
        ++read_.rows[static_cast<std::size_t>(row - rows.data())].points;
      } else {
        ++read_.notInTable;
      }
      return;
    }
    const TagRow* row = FindRow(rows, shape, tags);
    if (row == nullptr) {
      ++read_.notInTable;
      return;
    }
    StoredFeature stored;
    stored.row = static_cast<std::uint32_t>(row - rows.data());
    stored.layer = layerIndex;
    stored.id = MapIdOf(feature, layer);
    // Only rows drawn by width need these texts; for others ref and width stay kNoText.
    if (row->bufferByWidth) {
      if (std::optional<std::string> ref = tags("ref")) stored.ref = read_.features.AddText(*ref);
      if (std::optional<std::string> width = tags("width")) {
        stored.width = read_.features.AddText(*width);
      }
    }
    // Counted only once the store has accepted it.
    if (Store(*geometry, layerIndex, stored)) ++read_.rows[stored.row].taken;
  }

 private:
  // The store takes straight segments only, so curves are first broken up by arcStep. The linear
  // copy is owned here and can go once Add has copied its points.
  bool Store(const OGRGeometry& geometry, std::uint16_t layer, const StoredFeature& stored) {
    const bool geographic = read_.layers[layer].geographic;
    if (!geometry.hasCurveGeometry()) return read_.features.Add(geometry, geographic, stored);
    std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry(settings_.arcStep));
    return linear && read_.features.Add(*linear, geographic, stored);
  }

  // An aerodrome needs a point or an area to be placed; one given as a line, or whose area cannot
  // be stored, is counted but gets no record.
  void Aerodrome(const OGRFeature& feature, const OGRGeometry& geometry, const TagLookup& tags,
                 OGRLayer& layer, std::uint16_t layerIndex) {
    AerodromeRecord aerodrome;
    aerodrome.name = tags("name").value_or("");
    aerodrome.icao = tags("icao");
    aerodrome.iata = tags("iata");
    aerodrome.elevation = tags("ele");
    aerodrome.id = MapIdOf(feature, layer);
    aerodrome.layer = layerIndex;
    const OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
    if (type == wkbPoint) {
      aerodrome.x = geometry.toPoint()->getX();
      aerodrome.y = geometry.toPoint()->getY();
    } else if (ClassOf(geometry) == FeatureClass::Area) {
      StoredFeature stored;
      stored.row = kAerodromeRow;
      stored.layer = layerIndex;
      stored.id = aerodrome.id;
      if (!Store(geometry, layerIndex, stored)) {
        ++read_.aerodromesWithoutPlace;
        return;
      }
      // Add pushes one feature when it succeeds, so the outline just stored is the last.
      aerodrome.area = read_.features.Count() - 1;
    } else {
      ++read_.aerodromesWithoutPlace;
      return;
    }
    read_.aerodromes.push_back(std::move(aerodrome));
  }

  // Gives a layer its index, registering it the first time it is met. Entries are only ever
  // appended, so an index handed out stays good.
  std::uint16_t LayerIndex(OGRLayer& layer) {
    auto found = layerIndexes_.find(&layer);
    if (found != layerIndexes_.end()) return found->second;
    MapLayer entry{&layer, settings_.inDegrees || IsGeographicLayer(layer), false};
    if (const OGRSpatialReference* reference = layer.GetSpatialRef()) {
      OGRSpatialReference wgs84;
      wgs84.SetWellKnownGeogCS("WGS84");
      // EPSG:4326 names latitude first; what counts is that x is longitude.
      const char* const sameness[] = {"CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS",
                                      "IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", nullptr};
      entry.wgs84 = reference->IsSame(&wgs84, sameness);
    }
    read_.layers.push_back(entry);
    const auto index = static_cast<std::uint16_t>(read_.layers.size() - 1);
    layerIndexes_.emplace(&layer, index);
    return index;
  }

  const MapReadSettings& settings_;
  MapRead& read_;
  std::map<const OGRLayer*, std::uint16_t> layerIndexes_;
};

}  // namespace

// Tries the tags as a line and as an area. If only one finds a row, that is the answer, and null
// means neither did; with rows 3 and 7 the result is row 7, since both pointers lie in one vector
// and compare by position.
const TagRow* FindRowOfPoint(const std::vector<TagRow>& rows, const TagLookup& tags) {
  const TagRow* asLine = FindRow(rows, FeatureClass::Line, tags);
  const TagRow* asArea = FindRow(rows, FeatureClass::Area, tags);
  if (asLine == nullptr || asArea == nullptr) return asLine != nullptr ? asLine : asArea;
  // Of two rows, the later one, as for a shape both would take.
  return asLine > asArea ? asLine : asArea;
}

// Tries the most telling field first, and a field whose text is no whole number falls through to
// the next. In GDAL's OSM layers an area made from a closed way has osm_way_id, so it must be
// asked before osm_id: osm_way_id 45 gives w45. An osm_id is a node in "points", a way in "lines"
// and a relation in any other layer. Typed ids such as "way/45" come next, and last the feature's
// own number with kind f.
MapId MapIdOf(const OGRFeature& feature, OGRLayer& layer) {
  if (const char* way = StringField(feature, "osm_way_id")) {
    if (std::optional<std::int64_t> number = WholeNumber(way)) return MapId{'w', *number};
  }
  if (const char* id = StringField(feature, "osm_id")) {
    if (std::optional<std::int64_t> number = WholeNumber(id)) {
      const std::string_view name = layer.GetName();
      return MapId{name == "points" ? 'n' : name == "lines" ? 'w' : 'r', *number};
    }
  }
  for (const char* field : {"@id", "id"}) {
    if (const char* id = StringField(feature, field)) {
      if (std::optional<MapId> typed = TypedId(id)) return *typed;
    }
  }
  return MapId{'f', static_cast<std::int64_t>(feature.GetFID())};
}

MapRead ReadMap(GDALDataset& dataset, const MapReadSettings& settings) {
  MapRead read;
  Reader reader(settings, read);
  reader.NoteLayers(dataset);
  dataset.ResetReading();
  std::uint64_t features = 0;
  for (;;) {
    OGRLayer* layer = nullptr;
    // Reads across layers in the order the dataset delivers them. The feature is freed at the end
    // of each turn, so Reader has to copy whatever it keeps.
    OGRFeatureUniquePtr feature(dataset.GetNextFeature(&layer, nullptr, nullptr, nullptr));
    if (!feature) break;
    NoteProgress();
    // Counts every feature read, stored or not: with a limit of 100 the 101st throws, and the map
    // read so far is lost with it.
    if (++features > settings.maxFeatures) throw FeatureLimitReached();
    if (layer != nullptr) reader.Feature(*layer, *feature);
  }
  // A walk of the drawing may follow, layer by layer.
  dataset.ResetReading();
  return read;
}

}  // namespace prepdxf
