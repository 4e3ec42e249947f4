// tarnook's own console texts: the usage lines and the fatal-error line that
// ends a run with exit code 8.
#include "airport_messages.h"

#include <cstdlib>

#include "console.h"
#include "drawing_layout.h"
#include "short_text.h"
#include "signal_switch.h"
#include "text_helpers.h"

namespace tarnook {

namespace console = scenery::console;

void ShowAirportUsage() {
  console::WriteLine(kAirportTitle);
  console::WriteLine("Dxf to Airport Interface");
  console::WriteLine("Usage:  TARNOOK CFGFILE");
}

void ShowAirportHelp() {
  ShowAirportUsage();
  console::WriteLine(scenery::Concat("        TARNOOK ", scenery::kNoSignalSwitch, " CFGFILE   ",
                                     scenery::kNoSignalUsageNote));
}

void AirportFatalError(std::string_view code, std::string_view message, std::string_view advice) {
  console::ClearScreen();
  console::SetTextColour(scenery::kLightRed);
  console::WriteError("Fatal Error (");
  console::SetTextColour(scenery::kWhite);
  console::WriteError(code);
  console::SetTextColour(scenery::kLightRed);
  console::WriteError("): ");
  console::WriteErrorLine(message);
  if (!advice.empty()) console::WriteErrorLine(advice);
  console::Flush();
  // std::exit flushes the Airport file, so what was written so far stays.
  std::exit(kFatalExitCode);
}

void InvalidNumberError(std::string_view inputName, const scenery::CoordinateError& error) {
  // An entity name where a number belongs: the entities have more groups
  // than the fixed layout.
  AirportFatalError(
      "009",
      scenery::Concat("Invalid number in Input File ", inputName, " at line ",
                      scenery::WideIntToText(error.lineNumber), ": ", error.text),
      scenery::BeginsWithEntityName(error.text) ? scenery::kConvertAdvice : std::string_view());
}

}  // namespace tarnook
