// A runway drawn as its centre line becomes the area it paves: the line
// widened to both sides by half its width, with flat ends.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

class OGRLineString;
class OGRPolygon;

namespace prepdxf {

// A map width in metres: "45", "45.5", "45 m" or "150 ft"; nothing when the
// text is no positive width.
std::optional<double> ParseWidth(std::string_view text);

// The outline of `line` (in metres) widened to `width`: its left side
// forward, its right side back, corners mitred. Null when the line has no
// length.
std::unique_ptr<OGRPolygon> WidenLine(const OGRLineString& line, double width);

}  // namespace prepdxf
