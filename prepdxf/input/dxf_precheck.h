// The one pass over a DXF text before GDAL reads it. It gathers the drawing's
// facts (dxf_facts.h) and refuses the input GDAL cannot be trusted with:
// group code lines that are no whole numbers, a drawing that ends inside a
// group, inside a section or on a lone carriage return, a section begun
// inside another, blocks nested too deep or inserted within themselves, and
// more entities than the limit once every block is inserted where it is used.
// GDAL 3.6 loops for ever on a value line ended by a CR that is the last byte
// of the file: it takes the CR for the first half of a CR LF cut at the end of
// its buffer and waits for the LF; it does so after the EOF marker too when a
// section was left open.
#pragma once

#include <cstdint>
#include <string>

#include "input/dxf_facts.h"

namespace prepdxf {

class FitPointSplines;

struct DxfLimits {
  std::uint64_t maxEntities = 20'000'000;
  std::uint64_t maxPerInsert = 1'000'000;
  // GDAL itself stops inserting about 128 levels down, leaving the rest out.
  int maxNesting = 100;
};

// Empty when the drawing may go to GDAL, else what is wrong with it; `facts`
// gets what the text says either way (the splines GDAL cannot read among it). A binary DXF is left
// to GDAL. Reads through GDAL's file layer, so members of archives are read too.
std::string CheckDxfText(const std::string& path, const DxfLimits& limits, DxfFacts& facts);

}  // namespace prepdxf
