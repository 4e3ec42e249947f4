// Map extracts as they are downloaded, compressed: a gzip file of OSM XML or
// GeoJSON is read as it is, through GDAL's gzip reader; a bzip2 file, which
// GDAL 3.6 cannot read, is refused with the sentence that says what to do.
#pragma once

#include <string>

namespace prepdxf {

// The name GDAL opens IN by: "/vsigzip/" before a .osm.gz or .geojson.gz
// file, else IN itself.
std::string GdalNameOf(const std::string& path);

// Why IN cannot be read as it is (empty when it can): a .bz2 file.
std::string CompressionProblem(const std::string& path);

}  // namespace prepdxf
