/*
 * Prints each kind of message in its own colour, set just before the text; each function leaves
 * the console light grey, so a coloured message does not tint what follows.
 */
#include "console_report.h"

#include "console.h"
#include "short_text.h"

namespace prepdxf {

namespace console = scenery::console;

void ReportLine(std::string_view text) {
  console::SetTextColour(scenery::kLightGrey);
  console::WriteLine(text);
}

// The label and the figures share one line, so the colour changes between two writes and only the
// second ends the line.
void ReportCount(std::string_view label, std::string_view figures) {
  console::SetTextColour(scenery::kLightGrey);
  console::Write(label);
  console::SetTextColour(scenery::kWhite);
  console::WriteLine(figures);
  console::SetTextColour(scenery::kLightGrey);
}

void ReportWarning(std::string_view text) {
  console::SetTextColour(scenery::kYellow);
  console::Write("Warning: ");
  console::WriteLine(text);
  console::SetTextColour(scenery::kLightGrey);
}

void ReportError(std::string_view text) {
  console::SetTextColour(scenery::kLightRed);
  console::WriteError("Error: ");
  console::WriteErrorLine(text);
  console::SetTextColour(scenery::kLightGrey);
}

}  // namespace prepdxf
