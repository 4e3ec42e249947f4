// The picture file's life.
#include "picture_output.h"

#include "atomic_output.h"
#include "console.h"
#include "file_identity.h"
#include "message_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace console = scenery::console;

namespace {

// The one picture of a run. Its end (a run-time error, a fatal error) removes
// an unfinished picture, as the platform layer does on an ending signal.
scenery::AtomicOutput& Picture() {
  static scenery::AtomicOutput picture;
  return picture;
}
bool claimed = false;

}  // namespace

bool ClaimPicture(std::string_view pictureName, std::string& problem) {
  claimed = Picture().Resolve(pictureName, true, problem);
  return claimed;
}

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
  std::string problem;
  if (!claimed && !ClaimPicture(pictureName, problem)) return false;
  return Picture().Begin(out);
}

void FinishPicture(scenery::OutputFile& out, const std::function<void()>& closeFailed) {
  if (!out.Close()) closeFailed();
  // Only the file found at the start is replaced, never one that took its
  // place meanwhile.
  std::string problem;
  if (!Picture().Commit(problem)) closeFailed();
  console::SetTextColour(scenery::kLightGrey);
  console::WriteLine(scenery::MessageText("Picture written: ", out.Name()));
  console::Flush();
}

}  // namespace sceneview
