// The spacing of the dots of a dotted line: the one computed quantity of the
// translator, and the step the dotted-line statements carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "number_column.h"
#include "output_syntax.h"
#include "short_text.h"

namespace runvane {

// The number of dots of a layer: its dots text when TLDOTS or NLDOTS was
// given, even the other feature's, else 5.
std::int32_t DotCount(std::string_view dots, bool taxiDotsGiven, bool nightDotsGiven);

// The stroke's length divided by the number of dots plus one. The length is
// taken between the points with their fractions dropped. Empty when the dot
// count is -1, which leaves nothing to divide by.
std::optional<double> DotSpacing(double x1, double y1, double x2, double y2, std::int32_t dotCount);

// The step between two dots of the stroke: the spacing made positive, plus
// one. Empty where DotSpacing is.
std::optional<double> DotStep(double x1, double y1, double x2, double y2, std::int32_t dotCount);

// The step as the statement of `syntax` writes it: Scenery Maker rounds
// halves to the even neighbour and cuts to 6 characters, the others round
// halves up and write a longer number in full.
scenery::NumberColumn DotStepColumn(double step, OutputSyntax syntax);
scenery::ShortText DotStepText(double step, OutputSyntax syntax);

// Ends the run with the division-by-zero error of a dot count of -1.
[[noreturn]] void DotCountError(std::string_view layerName);

}  // namespace runvane
