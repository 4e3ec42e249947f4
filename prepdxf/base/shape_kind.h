// Which kind of entity each output layer gets, as the translators' own tables
// read its key: 5, 7 and 3 only as LINE entities, 2 only as POLYLINE areas,
// and 4 and 1 both ways; a shape written as a kind its key is not read as
// would vanish.
#pragma once

#include <string_view>

namespace prepdxf {

// What a `--layer NAME=KEY:KIND` asks for; ByKey when no kind is given.
enum class ForcedKind { ByKey, Lines, Areas };

enum class ClosedShapeAs { Area, Lines };
enum class OpenShapeAs { Lines, Skipped };

// Whether any translator reads `layer` (translator_limits.h lists them all).
bool IsFeatureKey(std::string_view layer);

ClosedShapeAs ClosedShapeOn(std::string_view layer, ForcedKind forced);
OpenShapeAs OpenShapeOn(std::string_view layer, ForcedKind forced);

}  // namespace prepdxf
