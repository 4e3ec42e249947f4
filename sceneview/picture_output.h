// The picture file's life: created only where it overwrites none of the
// run's inputs, closed with its failure reported, and the console notes
// around it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "output_file.h"
#include "short_text.h"

namespace sceneview {

// Above this many entities the picture is still drawn, with a console note
// that a browser may be slow to show it, and its shapes carry no titles,
// which would make it larger still.
inline constexpr std::uint64_t kManyEntities = 200000;
void NoteLargeDrawing(std::uint64_t entities);
// The legend's note of a picture whose shapes carry no titles.
scenery::ShortText UntitledNote();
inline bool ShapesTitled(std::uint64_t entities) {
  return entities <= kManyEntities;
}
// False when the picture cannot be created or would overwrite the drawing or
// the configuration file.
bool CreatePicture(scenery::OutputFile& out, std::string_view pictureName,
                   std::string_view drawingName, std::string_view cfgFileName);
// Closes the picture and writes the console line that names it;
// `closeFailed` ends the run when only the close itself fails.
void FinishPicture(scenery::OutputFile& out, const std::function<void()>& closeFailed);

}  // namespace sceneview
