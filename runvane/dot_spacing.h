// The spacing of the dots of a dotted line: the one computed quantity of the
// translator.
#pragma once

#include <optional>
#include <string_view>

namespace runvane {

// The stroke's length divided by the number of dots plus one. The length is
// taken between the points with their fractions dropped. Empty when the dot
// count is -1, which leaves nothing to divide by.
std::optional<double> DotSpacing(double x1, double y1, double x2, double y2, std::string_view dots,
                                 bool taxiDotsGiven, bool nightDotsGiven);

}  // namespace runvane
