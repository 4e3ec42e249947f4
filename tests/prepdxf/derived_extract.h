// A real extract as mappers often leave it: written again as OSM XML with
// its width tags taken off and each aerodrome area replaced by a node at its
// centre, as many aerodromes are mapped, for tests that need what real data
// lacks without copying the real file into the project.
#pragma once

#include <string>

namespace prepdxf_test {

// Reads `source` through GDAL's map reader (prepdxf's configuration, so
// StartGdal first) and writes the derived extract to `target`; false when
// either fails.
bool WriteDerivedExtract(const std::string& source, const std::string& target);

}  // namespace prepdxf_test
