// tarnook's own console texts: the usage lines and the fatal-error line that
// ends a run with exit code 8.
#pragma once

#include <string_view>

namespace tarnook {

inline constexpr int kFatalExitCode = 8;

void ShowAirportUsage();
// Clears the screen and writes "Fatal Error (<code>): <message>" to stderr in
// light red with the code in white, then ends the run with exit code 8.
[[noreturn]] void AirportFatalError(std::string_view code, std::string_view message);

}  // namespace tarnook
