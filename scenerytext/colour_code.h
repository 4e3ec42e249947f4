// Colour codes of the configuration (0-F, 11-16) to the colour names of the
// Scenery Maker syntax.
#pragma once

#include <string_view>

#include "short_text.h"

namespace scenery {

ShortText ColourCode(std::string_view code);
// Whether the table holds `code` (with a leading zero as ColourCode takes
// it); any other code gives Red only because the table lacks it.
bool IsColourCode(std::string_view code);

}  // namespace scenery
