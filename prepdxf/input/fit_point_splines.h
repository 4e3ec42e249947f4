// SPLINE entities given by their fit points alone, as several DXF libraries
// write them. GDAL 3.6 reads a spline by its control points only: for one
// without, it raises "error at line N" (N a line of the spline) and leaves
// the spline out, reading on. Found in the DXF text before GDAL reads it, a
// spline in the ENTITIES section is drawn through its fit points by prepdxf;
// one in a block, which GDAL inserts wherever the block is used, is counted
// and named by its line. GDAL's error for any of them is no failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/point.h"

class OGRLineString;

namespace prepdxf {

struct FitPointSpline {
  std::uint64_t line = 0;  // of its SPLINE name
  std::string layer;       // as the text has it, until DecodeLayers
  bool closed = false;
  bool paperSpace = false;
  std::vector<Point> fitPoints;
};

class FitPointSplines {
 public:
  // Every group pair of the DXF text in order, with the line of its value.
  void Take(int code, std::string_view value, std::uint64_t valueLine);
  // After the last pair.
  void Finish();
  // Decodes each layer name as GDAL decodes the names of every other entity:
  // from `encoding` (as dxf_encoding.h names it) to UTF-8, then \U+XXXX as the
  // character it stands for, so that --layer and the listing see one name.
  void DecodeLayers(std::string_view encoding);

  const std::vector<FitPointSpline>& InEntities() const { return inEntities_; }
  // The lines of the SPLINE names of those in blocks.
  const std::vector<std::uint64_t>& InBlocks() const { return inBlocks_; }

  // Whether `line` lies within one of them, from its name to its last value.
  bool Covers(std::uint64_t line) const;
  // Whether the block of that name holds one of them: GDAL takes a block that
  // held nothing else for one that does not exist.
  bool InBlock(std::string_view blockName) const;

 private:
  void EndEntity();

  enum class Section { Other, Blocks, Entities };
  Section section_ = Section::Other;
  bool sectionNext_ = false;
  bool blockNext_ = false;  // the name of a BLOCK comes
  std::string block_;
  std::vector<std::string> blocks_;  // that hold such splines
  bool open_ = false;                // within a SPLINE of ENTITIES or BLOCKS
  bool controlPoints_ = false;
  FitPointSpline spline_;
  std::uint64_t lastValueLine_ = 0;
  std::vector<FitPointSpline> inEntities_;
  std::vector<std::uint64_t> inBlocks_;
  // From the name's line to the last value's, in file order.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans_;
};

// The spline as a line through its fit points, back to the first when it is
// closed; Z 0 where the text gives none.
std::unique_ptr<OGRLineString> FitPointLine(const FitPointSpline& spline);

// The warning for the splines in blocks, naming their lines; nothing when
// there are none.
void ReportSplinesInBlocks(const FitPointSplines& splines, std::string_view inPath);

// The line of GDAL's "error at line N of ..." message; 0 for any other.
std::uint64_t GdalErrorLine(std::string_view message);
// The name in GDAL's "Block NAME does not exist" warning; empty for another.
std::string_view GdalMissingBlock(std::string_view message);

}  // namespace prepdxf
