// The picture of what runvane exports for one CFG file: the features of its
// first output, in that output's layer order, as the emitters select them.
#pragma once

#include <string_view>

namespace sceneview {

// Ends the run as runvane does on a missing CFG, drawing or keyword, and
// with runvane's fatal-error line when the picture cannot be written.
void DrawRunvanePicture(std::string_view cfgFileName, std::string_view pictureName);

}  // namespace sceneview
