// The reference point of a pass as its syntax writes a geographic position.
#pragma once

#include <string_view>

#include "output_syntax.h"
#include "short_text.h"

namespace runvane {

using scenery::ShortText;

// The configured texts are written as they stand; nothing is parsed.
ShortText ReferencePointText(std::string_view latitudeDegrees, std::string_view latitudeMinutes,
                             std::string_view latitudeSeconds, std::string_view longitudeDegrees,
                             std::string_view longitudeMinutes, std::string_view longitudeSeconds,
                             OutputSyntax syntax, bool west, bool south);

}  // namespace runvane
