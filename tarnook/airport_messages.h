// tarnook's own console texts: the usage lines and the fatal-error line that
// ends a run with exit code 8.
#pragma once

#include <string_view>

#include "file_errors.h"

namespace tarnook {

inline constexpr int kFatalExitCode = 8;
// The first line of the usage text, alone the answer to --version.
inline constexpr std::string_view kAirportTitle = "Tarnook Version 1.5b";

void ShowAirportUsage();
// The usage lines and the line of the batch switch.
void ShowAirportHelp();
// Clears the screen and writes "Fatal Error (<code>): <message>" to stderr in
// light red with the code in white, and the advice on a line of its own when
// there is one, then ends the run with exit code 8.
[[noreturn]] void AirportFatalError(std::string_view code, std::string_view message,
                                    std::string_view advice = {});
// Fatal error 009: a coordinate of the drawing that cannot be written, with
// its line and its text.
[[noreturn]] void InvalidNumberError(std::string_view inputName,
                                     const scenery::CoordinateError& error);

}  // namespace tarnook
