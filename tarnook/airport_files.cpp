// The files the configuration names, used only when their names are whole.
#include "airport_files.h"

#include "airport_messages.h"
#include "message_text.h"

namespace tarnook {

void RefuseUnusableName(const ConfigValue& name, std::string_view code,
                        std::string_view failureText) {
  std::string_view fault = scenery::FileNameFault(name);
  if (!fault.empty()) AirportFatalError(code, scenery::MessageText(failureText, name.value), fault);
}

void OpenAirportDrawing(const AirportSettings& settings, scenery::DxfReader& dxf) {
  RefuseUnusableName(settings.input, "004", kCannotOpenInput);
  if (!dxf.Open(settings.input.value)) {
    AirportFatalError("004", scenery::MessageText(kCannotOpenInput, settings.input.value));
  }
}

}  // namespace tarnook
