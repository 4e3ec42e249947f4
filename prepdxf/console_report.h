// The console lines of prepdxf: progress in grey, counts in white, warnings in
// yellow on stdout, and the one error line of a failed run on stderr.
#pragma once

#include <string_view>

namespace prepdxf {

void ReportLine(std::string_view text);
void ReportCount(std::string_view label, std::string_view figures);
void ReportWarning(std::string_view text);
// "Error: <text>" on stderr.
void ReportError(std::string_view text);

}  // namespace prepdxf
