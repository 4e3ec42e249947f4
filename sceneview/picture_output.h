// The picture file's life: its place taken before anything is read (a
// regular file or nothing), written beside it where it overwrites none of
// the run's inputs, put in place whole once it is complete, and the console
// notes around it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
// Closes the picture, puts it in place and writes the console line that
// names it; `closeFailed` ends the run when the close itself or putting it in
// place fails (the earlier picture then stays as it was).
void FinishPicture(scenery::OutputFile& out, const std::function<void()>& closeFailed);

// Takes the picture's place for the run: the file `pictureName` leads to (the
// end of its links, which stay), whose folder is held until the picture is
// put in place. False with `problem` set when that is no regular file (a
// folder, a pipe, a device): such a file cannot be replaced whole.
bool ClaimPicture(std::string_view pictureName, std::string& problem);

}  // namespace sceneview
