// What the translators read on a layer of OUT: which kinds of entity, and the
// coordinates they can write there. runvane's come from its statements'
// columns, tarnook's from its polygon groups; both are asked, never copied.
#pragma once

#include <string>
#include <string_view>

#include "coordinate_range.h"
#include "dxf_reader.h"

namespace prepdxf {

// Whether any translator reads `kind` entities on `layer`.
bool TranslatorsRead(std::string_view layer, scenery::EntityKind kind);

// The keys any translator reads, as the warnings list them ("4, 1, 2, 5, 7,
// 3"): runvane's in the order of its layers, then any other of tarnook's.
const std::string& FeatureKeysText();

// The coordinates every translator that reads `kind` entities on `layer` can
// write: the narrowest of their ranges; the 32-bit range where none reads them.
scenery::CoordinateRange TranslatorRange(std::string_view layer, scenery::EntityKind kind);

}  // namespace prepdxf
