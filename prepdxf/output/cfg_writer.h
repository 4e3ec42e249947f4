// A runvane CFG to start from: the drawing, three outputs named after it,
// the origin as the reference point, the field elevation, and every keyword
// that has a default, each with a comment line above it.
#pragma once

#include <optional>
#include <string>

#include "geo/geo_origin.h"
#include "output_file.h"
#include "short_text.h"

namespace prepdxf {

struct CfgContent {
  std::string drawing;  // OUT, as runvane will be given it
  GeoOrigin origin;
  // The aerodrome's ele tag, when it has one.
  std::optional<std::string> elevation;
};

// What makes `drawing` unusable as the file names of a CFG (empty when
// nothing does): a line runvane would cut or read as another keyword.
std::string CfgNamesProblem(const std::string& drawing);

// The three output names: OUT with the extension .sca, .sm and .bgc.
std::string OutputName(const std::string& drawing, const char* extension);

// The elevation as HEIGHT takes it: a decimal number of metres (a height in
// feet converted), else nothing when the tag is no height an aerodrome can
// have.
std::optional<scenery::ShortText> ElevationMetres(std::string_view ele);
// Why `ele` gives no height ("the aerodrome's ele tag ... is no height (...)");
// empty when it gives one.
std::string ElevationProblem(std::string_view ele);

// Writes the CFG to `out`, which is open, and closes it; false when it
// cannot be written.
bool WriteRunvaneCfg(scenery::OutputFile& out, const CfgContent& content);

}  // namespace prepdxf
