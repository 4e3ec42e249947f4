// The CFG values that the output syntaxes cannot take: a colour code the
// colour table lacks, a width that is not a decimal number above 0, a
// brightness outside 0 to 99. The outputs carry them as the CFG gives them;
// the run warns of each one that a layer it writes uses.
#pragma once

#include <string_view>

#include "config.h"

namespace runvane {

enum class ValueKind { Colour, Width, Brightness };

// What `value` is not ("not a colour code"), as a warning and a legend say
// it; empty when the syntaxes take it.
std::string_view ValueFault(ValueKind kind, std::string_view value);
// The values of the kind, as a warning explains them after the fault.
std::string_view ValueRule(ValueKind kind);

// One warning line on stderr, in yellow, for each such value of a layer
// that is not excluded, in the order of the keyword table; the console
// colour stays as it was.
void WarnOfUnusableValues(const ConfigSettings& settings);

}  // namespace runvane
