// The picture file's life.
#include "picture_output.h"

#include "console.h"
#include "file_identity.h"
#include "message_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace console = scenery::console;

void NoteLargeDrawing(std::uint64_t entities) {
  if (entities <= kManyEntities) return;
  console::SetTextColour(scenery::kYellow);
  console::WriteLine(scenery::Concat(
      "Note: ", scenery::WideIntToText(entities), " entities to draw, more than ",
      scenery::WideIntToText(kManyEntities),
      ": the picture is large and may be slow to show, and its shapes carry no titles"));
  console::SetTextColour(scenery::kLightGrey);
}

scenery::ShortText UntitledNote() {
  return scenery::Concat("More than ", scenery::WideIntToText(kManyEntities),
                         " entities: the shapes carry no titles");
}

bool CreatePicture(scenery::OutputFile& out, std::string_view pictureName,
                   std::string_view drawingName, std::string_view cfgFileName) {
  if (scenery::IsSameFile(pictureName, drawingName) ||
      scenery::IsSameFile(pictureName, cfgFileName)) {
    return false;
  }
  return out.Create(pictureName);
}

void FinishPicture(scenery::OutputFile& out, const std::function<void()>& closeFailed) {
  if (!out.Close()) closeFailed();
  console::SetTextColour(scenery::kLightGrey);
  console::WriteLine(scenery::MessageText("Picture written: ", out.Name()));
  console::Flush();
}

}  // namespace sceneview
