// How the texts of a DXF drawing are written: R2007 (AC1021) and later in
// UTF-8, earlier versions in the code page their header names in
// $DWGCODEPAGE, Windows' Western code page when it names none (or one
// unknown). GDAL is told before it reads the drawing, so that layer names
// reach the listing, --layer and the console alike (GDAL reads a drawing
// without a HEADER section as Latin-1 whatever it is told).
#pragma once

#include <string_view>

#include "input/dxf_facts.h"

namespace prepdxf {

// The encoding's name as GDAL's recoding (iconv) knows it: "UTF-8", "CP1252",
// ...; "ISO-8859-1" where that reads the text alike, as GDAL decodes it by
// itself and much faster than through iconv (which allocates 32 KB for each
// text it recodes).
std::string_view TextEncodingOf(const DxfFacts& facts);

}  // namespace prepdxf
