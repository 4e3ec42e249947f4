// Opening IN the safe way: the path and the kind of file checked first, only
// the allowed drivers, and a DXF text passed over once before GDAL reads it.
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <string>

namespace prepdxf {

class FitPointSplines;
class GdalMessages;

// Null when IN is refused or GDAL cannot open it; `problem` then says why,
// or is empty when only GDAL's own messages can tell. `longestArc`, when
// given, gets a bound on the length of the drawing's longest arc in drawing
// units (0 when it has none or is no DXF); `splines`, when given, the splines
// of a DXF that GDAL cannot read, found before GDAL opens it.
GDALDatasetUniquePtr OpenCheckedDrawing(const std::string& path, std::uint64_t maxEntities,
                                        std::string& problem, double* longestArc = nullptr,
                                        FitPointSplines* splines = nullptr);

// Says why IN could not be opened: the refusal when there is one, else what
// GDAL said of it.
void ReportUnreadable(const std::string& path, const std::string& problem,
                      const GdalMessages& messages);

}  // namespace prepdxf
