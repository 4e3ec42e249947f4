// Layer names as the translators' reader sees them: a name on the key line must
// never read as an entity name, and it is compared without leading blanks.
#pragma once

#include <string_view>

#include "short_text.h"

namespace prepdxf {

// A name the reader selects exactly as written and never takes for an entity
// name, and that OUT can spell: not empty, valid UTF-8 without control
// characters, no blank at either end, none of POLYLINE, VERTEX, SEQEND
// inside, not starting with LINE, and within 255 characters as OUT spells it
// (each character beyond ASCII as \U+XXXX), where the reader's line ends.
bool IsSafeLayerName(std::string_view name);

// The nearest safe name: control characters and the bytes of invalid UTF-8
// become "_", blanks at the ends go,
// an empty name becomes "0", a marker word gets "_" after its first letter and
// a leading LINE a "_" in front, and the characters that OUT could not spell
// within 255 go from the end. A safe name comes back unchanged.
scenery::ShortText SafeLayerName(std::string_view name);

}  // namespace prepdxf
