// Coordinate values as DXF text: the shortest decimal that reads back as the
// same double, and the test whether the translators can take a value at all.
#pragma once

#include "short_text.h"

namespace prepdxf {

// Finite, and its whole-number form fits the translators' signed 32-bit column.
bool IsWritablePlanar(double value);
// Finite (heights are never rounded by the translators).
bool IsWritableHeight(double value);

// Shortest round-trip decimal; "-0" becomes "0".
scenery::ShortText CoordinateText(double value);

// Upper-case hexadecimal without leading zeros.
scenery::ShortText HandleText(unsigned long long handle);

}  // namespace prepdxf
