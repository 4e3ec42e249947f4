// The files the CFG file names, used only when their names are whole.
#include "cfg_files.h"

#include "console_messages.h"
#include "message_text.h"

namespace runvane {

namespace {

constexpr std::string_view kCannotOpenDrawing = "Unable to open input file ";

}  // namespace

void RefuseUnusableName(const ConfigValue& name, std::string_view failureText, bool named) {
  std::string_view fault = scenery::FileNameFault(name);
  if (fault.empty()) return;
  FatalError(scenery::MessageText(failureText, named ? name.value.view() : std::string_view()),
             fault);
}

void OpenDrawing(const ConfigSettings& settings, scenery::DxfReader& dxf) {
  RefuseUnusableName(settings.input, kCannotOpenDrawing);
  if (!dxf.Open(settings.input.value)) {
    FatalError(scenery::MessageText(kCannotOpenDrawing, settings.input.value));
  }
}

}  // namespace runvane
