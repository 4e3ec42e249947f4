/*
 * Prints the message lines through the scenery console, setting the text colour before each piece.
 * The colour is state that outlasts a call, so functions that use another one end by setting light
 * grey again.
 */
#include "base/console_report.h"

#include "console.h"

namespace prepdxf {

namespace console = scenery::console;

namespace report {

void Line(std::string_view text) {
  console::SetTextColour(scenery::kLightGrey);
  console::WriteLine(text);
}

void Warning(std::string_view text) {
  console::SetTextColour(scenery::kYellow);
  console::Write("Warning: ");
  console::WriteLine(text);
  console::SetTextColour(scenery::kLightGrey);
}

// Both pieces go through the error calls, so that the prefix and its text stay on the same stream.
void Error(std::string_view text) {
  console::SetTextColour(scenery::kLightRed);
  console::WriteError("Error: ");
  console::WriteErrorLine(text);
  console::SetTextColour(scenery::kLightGrey);
}

}  // namespace report

void ReportCount(std::string_view label, std::string_view figures) {
  console::SetTextColour(scenery::kLightGrey);
  console::Write(label);
  console::SetTextColour(scenery::kWhite);
  console::WriteLine(figures);
  console::SetTextColour(scenery::kLightGrey);
}

}  // namespace prepdxf
