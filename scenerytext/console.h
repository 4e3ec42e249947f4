// The text console: lines on stdout, the fatal and run-time error lines on
// stderr, colours of the 16-colour text palette and screen clearing as ANSI
// sequences on a terminal only. A redirected stream gets plain text. Every
// text written shows in its printable form (printable_text.h), so that no
// name or value from outside can steer the terminal or forge a line.
#pragma once

#include <string_view>

namespace scenery {

enum TextColour : int {
  kLightGrey = 7,
  kLightGreen = 10,
  kLightRed = 12,
  kYellow = 14,
  kWhite = 15,
};

namespace console {

void ClearScreen();
// The colour stays until the next change, for both streams.
void SetTextColour(int colour);
int CurrentTextColour();
void Write(std::string_view text);
void WriteLine(std::string_view text = {});
// Flushes stdout first, so that both streams keep their order in one file.
void WriteError(std::string_view text);
void WriteErrorLine(std::string_view text = {});
// Flushes stdout; called before the run ends. A console line that cannot be
// written ends the run with run-time error 101.
void Flush();

}  // namespace console
}  // namespace scenery
