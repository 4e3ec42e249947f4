#include "base/output_mark.h"

#include <algorithm>
#include <string>

namespace prepdxf {

namespace {

// The HEADER that opened every drawing prepdxf wrote before the mark, byte for
// byte: those drawings are prepdxf's too. Kept as it was written then, apart
// from whatever the writer writes today.
constexpr std::string_view kUnmarkedHeader =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  9\r\n$HANDLING\r\n"
    " 70\r\n     1\r\n  0\r\nENDSEC\r\n";

const std::string& MarkLines() {
  static const std::string lines =
      std::string(kMarkCode) + "\r\n" + std::string(kMarkText) + "\r\n";
  return lines;
}

}  // namespace

std::size_t MarkedStartBytes() {
  return std::max(MarkLines().size(), kUnmarkedHeader.size());
}

bool IsPrepdxfDrawing(std::string_view start) {
  return start.starts_with(MarkLines()) || start.starts_with(kUnmarkedHeader);
}

}  // namespace prepdxf
