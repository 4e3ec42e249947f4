// The console lines of prepdxf: progress in grey, counts in white, warnings in
// yellow on stdout, and the one error line of a failed run on stderr. Each
// takes its text as pieces in order, joined whole: a name in it is never cut.
#pragma once

#include <string_view>

#include "message_text.h"

namespace prepdxf {

namespace report {
void Line(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
}  // namespace report

template <typename... Pieces>
void ReportLine(const Pieces&... pieces) {
  report::Line(scenery::MessageText(pieces...));
}

// A label in grey and its figures in white.
void ReportCount(std::string_view label, std::string_view figures);

// "Warning: <text>" on stdout.
template <typename... Pieces>
void ReportWarning(const Pieces&... pieces) {
  report::Warning(scenery::MessageText(pieces...));
}

// "Error: <text>" on stderr.
template <typename... Pieces>
void ReportError(const Pieces&... pieces) {
  report::Error(scenery::MessageText(pieces...));
}

// The end of a stage that cannot go on: the error line, and `code` to return.
template <typename... Pieces>
[[nodiscard]] int ReportFailure(int code, const Pieces&... pieces) {
  ReportError(pieces...);
  return code;
}

}  // namespace prepdxf
