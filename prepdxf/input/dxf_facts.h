// What a DXF drawing says that GDAL does not pass on: the drawing units of its
// header, the version and code page its texts are written in, and which
// entities are dimensions and leaders, and which splines GDAL leaves out (GDAL hands over the
// lines, ticks and texts they are drawn with as plain entities of their own, all carrying the
// handle of the dimension or leader). Gathered by the pass over the text
// before GDAL reads it (dxf_precheck.h).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "input/fit_point_splines.h"

namespace prepdxf {

enum class Annotation { Dimension, Leader };

struct DxfFacts {
  int insUnits = -1;     // $INSUNITS, -1 when the header has none
  int measurement = -1;  // $MEASUREMENT: 0 imperial, 1 metric, -1 none
  std::string version;   // $ACADVER (AC1009, AC1024, ...), empty when the header has none
  std::string codePage;  // $DWGCODEPAGE (ANSI_1252, ...), empty when the header has none
  std::unordered_map<std::string, Annotation> annotations;  // by entity handle
  // The file starts as a binary DXF does.
  bool binary = false;
  // The file starts as the drawings prepdxf writes do (base/output_mark.h).
  bool writtenByPrepdxf = false;
  // A byte of 0x80 or more stands in the text; one of 0x80 to 0x9F, where
  // Windows' Western code page and Latin-1 differ.
  bool nonAsciiText = false;
  bool bytes80To9F = false;
  // A bound on the length of the longest arc, in drawing units.
  double longestArc = 0;
  // The splines GDAL cannot read (given by fit points alone).
  FitPointSplines splines;
};

// Takes the facts from the group pairs of the HEADER and ENTITIES sections, in
// file order; what cannot be read is left out.
class DxfFactReader {
 public:
  explicit DxfFactReader(DxfFacts& facts) : facts_(facts) {}

  void Take(int code, std::string_view value);
  // After the last pair.
  void Finish() { EndEntity(); }

 private:
  void EndEntity();
  void StartEntity(std::string_view type);
  void Header(int code, std::string_view value);
  void Entity(int code, std::string_view value);

  DxfFacts& facts_;
  std::string section_;
  bool sectionNext_ = false;
  std::string variable_;
  bool insert_ = false;
  bool annotation_ = false;
  Annotation kind_ = Annotation::Dimension;
  std::string handle_;
  std::string blockName_;
};

}  // namespace prepdxf
