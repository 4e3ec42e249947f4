// Opening IN the safe way: the path and the kind of file checked first, only
// the allowed drivers, and a DXF text passed over once before GDAL reads it,
// which gives the drawing's facts and how its texts are decoded.
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <string>

#include "input/dxf_facts.h"

namespace prepdxf {

// Null when IN is refused or GDAL cannot open it; `problem` then says why,
// or is empty when only GDAL's own messages can tell. `facts` gets what a
// DXF text says (the defaults for any other source).
GDALDatasetUniquePtr OpenCheckedDrawing(const std::string& path, std::uint64_t maxEntities,
                                        std::string& problem, DxfFacts& facts);
// IN once more, after OpenCheckedDrawing took it, for GDAL options that only
// take effect when a drawing is opened.
GDALDatasetUniquePtr ReopenCheckedDrawing(const std::string& path);

}  // namespace prepdxf
