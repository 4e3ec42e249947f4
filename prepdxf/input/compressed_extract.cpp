/*
 * Decides by the ending of the path alone, without opening the file, whether GDAL reads it through
 * its gzip reader or it is refused.
 */
#include "input/compressed_extract.h"

#include <string_view>

namespace prepdxf {

namespace {

// Only `text` is lowered, so `end` must be in small letters.
bool EndsWithLetters(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text = text.substr(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

std::string GdalNameOf(const std::string& path) {
  // A name already in a GDAL virtual file system gets no second prefix.
  if (path.starts_with("/vsi")) return path;
  for (std::string_view end : {".osm.gz", ".geojson.gz"}) {
    if (EndsWithLetters(path, end)) return "/vsigzip/" + path;
  }
  return path;
}

std::string CompressionProblem(const std::string& path) {
  if (!EndsWithLetters(path, ".bz2")) return "";
  return "it is compressed with bzip2, which GDAL cannot read: unpack it first (bunzip2 -k " +
         path + ") and give prepdxf the unpacked file";
}

}  // namespace prepdxf
