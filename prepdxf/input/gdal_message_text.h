// GDAL's messages in the user's words: without the source file and line of
// GDAL's own code (the map reader's "at line" of its parser among them) and
// without advice about GDAL configuration settings.
#pragma once

#include <string>
#include <string_view>

namespace prepdxf {

std::string UserMessage(std::string_view gdalMessage);

}  // namespace prepdxf
