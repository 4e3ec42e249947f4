/*
 * Copies a map read through GDAL into a new OSM XML file, changing part of it on the way.
 * WriteDerivedExtract mutes GDAL's messages around WriteExtract, which takes the features one at a
 * time and hands those it keeps to a single XmlExtract as nodes, ways or relations. XmlExtract
 * gathers the three kinds in separate strings, because a way's nodes are made while the way is
 * built, yet the file lists nodes first, then ways, then relations. Nothing reaches the disk
 * before Write.
 */
#include "derived_extract.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "input/gdal_session.h"
#include "map/feature_tags.h"

namespace prepdxf_test {

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// Works byte by byte, so an ampersand it has put in is not escaped again. Bytes from 0x80 up pass
// unchanged, which keeps UTF-8 whole; without the unsigned cast they would be negative where char
// is signed, and be dropped.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        // XML carries no other control character.
        if (static_cast<unsigned char>(c) >= 0x20) escaped.push_back(c);
    }
  }
  return escaped;
}

class XmlExtract {
 public:
  std::int64_t Node(double lon, double lat, const Tags& tags = {}) {
    char place[96];
    std::snprintf(place, sizeof place, " lat=\"%.7f\" lon=\"%.7f\"", lat, lon);
    nodes_ += "  <node id=\"" + std::to_string(++nodeIds_) + "\" version=\"1\"" + place;
    if (tags.empty()) {
      nodes_ += "/>\n";
    } else {
      nodes_ += ">\n" + TagLines(tags) + "  </node>\n";
    }
    return nodeIds_;
  }

  // Gives each vertex a node of its own, so two ways that meet at a place share no node. A closed
  // square of five points makes four nodes, with the references 1, 2, 3, 4, 1.
  std::int64_t Way(const OGRSimpleCurve& curve, const Tags& tags) {
    std::string refs;
    std::int64_t first = 0;
    for (int i = 0; i < curve.getNumPoints(); ++i) {
      // A ring's last point is its first node again.
      const bool closing = i > 0 && i + 1 == curve.getNumPoints() &&
                           curve.getX(i) == curve.getX(0) && curve.getY(i) == curve.getY(0);
      // The test for i > 0 matters for a curve of one point: it equals itself, and would otherwise
      // refer to node 0, which is never written.
      const std::int64_t node = closing ? first : Node(curve.getX(i), curve.getY(i));
      if (i == 0) first = node;
      refs += "    <nd ref=\"" + std::to_string(node) + "\"/>\n";
    }
    ways_ += "  <way id=\"" + std::to_string(++wayIds_) + "\" version=\"1\">\n" + refs +
             TagLines(tags) + "  </way>\n";
    return wayIds_;
  }

  // The rings become untagged ways and the tags go on the relation. `tags` is a copy because the
  // type is added to it.
  void Multipolygon(const OGRMultiPolygon& polygons, Tags tags) {
    std::string members;
    for (const OGRPolygon* polygon : polygons) {
      // Starts over with each polygon, whose outer ring GDAL hands out first: a polygon with one
      // hole followed by a plain one gives outer, inner, outer.
      bool inner = false;
      for (const OGRLinearRing* ring : *polygon) {
        members += "    <member type=\"way\" ref=\"" + std::to_string(Way(*ring, {})) +
                   "\" role=\"" + (inner ? "inner" : "outer") + "\"/>\n";
        inner = true;
      }
    }
    tags.emplace_back("type", "multipolygon");
    relations_ += "  <relation id=\"" + std::to_string(++relationIds_) + "\" version=\"1\">\n" +
                  members + TagLines(tags) + "  </relation>\n";
  }

  bool Write(const std::string& path) const {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\">\n" +
                             nodes_ + ways_ + relations_ + "</osm>\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closes the file even after a short write, and counts a failed close as failure, since
    // buffered bytes may only be written then.
    return std::fclose(out) == 0 && written;
  }

 private:
  static std::string TagLines(const Tags& tags) {
    std::string lines;
    for (const auto& [key, value] : tags) {
      lines += "    <tag k=\"" + Escaped(key) + "\" v=\"" + Escaped(value) + "\"/>\n";
    }
    return lines;
  }

  std::string nodes_;
  std::string ways_;
  std::string relations_;
  std::int64_t nodeIds_ = 0;
  std::int64_t wayIds_ = 0;
  std::int64_t relationIds_ = 0;
};

bool Holds(const Tags& tags, std::string_view key, std::string_view value) {
  for (const auto& [k, v] : tags) {
    if (k == key && v == value) return true;
  }
  return false;
}

bool WriteExtract(const std::string& source, const std::string& target) {
  GDALDatasetUniquePtr dataset = prepdxf::OpenDrawing(source);
  if (!dataset) return false;
  XmlExtract extract;
  // Only checks that the source has the layers of a map; the features are read through the dataset
  // below.
  for (const char* name : {"points", "lines", "multipolygons"}) {
    OGRLayer* layer = dataset->GetLayerByName(name);
    if (layer == nullptr) return false;
  }
  dataset->ResetReading();
  for (;;) {
    OGRLayer* layer = nullptr;
    // Reads across the layers in the order GDAL meets the features, and sets `layer` to the one
    // this feature belongs to.
    OGRFeatureUniquePtr feature(dataset->GetNextFeature(&layer, nullptr, nullptr, nullptr));
    if (!feature) break;
    const OGRGeometry* geometry = feature->GetGeometryRef();
    const int list = feature->GetFieldIndex("all_tags");
    if (geometry == nullptr || list < 0) continue;
    Tags tags;
    for (auto& tag : prepdxf::TagListPairs(feature->GetFieldAsString(list))) {
      if (tag.first != "width") tags.push_back(std::move(tag));
    }
    const std::string_view kind = layer->GetName();
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    if (kind == "points" && type == wkbPoint) {
      extract.Node(geometry->toPoint()->getX(), geometry->toPoint()->getY(), tags);
    } else if (kind == "lines" && type == wkbLineString) {
      extract.Way(*geometry->toLineString(), tags);
    } else if (kind == "multipolygons" && type == wkbMultiPolygon) {
      const OGRMultiPolygon& polygons = *geometry->toMultiPolygon();
      if (Holds(tags, "aeroway", "aerodrome")) {
        OGRPoint centre;
        // If no centroid can be found, the aerodrome is left out altogether.
        if (polygons.Centroid(&centre) == OGRERR_NONE) {
          extract.Node(centre.getX(), centre.getY(), tags);
        }
      } else if (feature->IsFieldSetAndNotNull(feature->GetFieldIndex("osm_way_id")) &&
                 polygons.getNumGeometries() == 1 &&
                 polygons.getGeometryRef(0)->getNumInteriorRings() == 0) {
        // A closed way alone could also be a line that ends where it began, so the tag says that
        // it is an area.
        tags.emplace_back("area", "yes");
        extract.Way(*polygons.getGeometryRef(0)->getExteriorRing(), tags);
      } else {
        extract.Multipolygon(polygons, tags);
      }
    }
  }
  return extract.Write(target);
}

}  // namespace

bool WriteDerivedExtract(const std::string& source, const std::string& target) {
  // The source's own flaws (rings left open) are no concern of the test.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  // The result is kept in a variable so that the handler is popped on success and failure alike.
  const bool written = WriteExtract(source, target);
  CPLPopErrorHandler();
  return written;
}

}  // namespace prepdxf_test
