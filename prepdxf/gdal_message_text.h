// GDAL's messages in the user's words: without the source file and line of
// GDAL's own code and without advice about GDAL configuration settings.
#pragma once

#include <string_view>

#include "short_text.h"

namespace prepdxf {

scenery::ShortText UserMessage(std::string_view gdalMessage);

}  // namespace prepdxf
