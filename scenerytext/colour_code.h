// Colour codes of the configuration (0-F, 11-16) to the colour names of the
// Scenery Maker syntax.
#pragma once

#include <string_view>

#include "short_text.h"

namespace scenery {

ShortText ColourCode(std::string_view code);

}  // namespace scenery
