// prepdxf IN --map airport --each-aerodrome DIR: the extract read once, and
// for each aerodrome its drawing and the CFGs of both translators written
// into DIR, each under the rules of OUT and the CFGs, with a table of every
// aerodrome at the end.
#pragma once

#include "options.h"

namespace prepdxf {

// kExitOk when every aerodrome with something to draw got its files;
// kExitUnwritableOutput when any could not; other codes as a conversion.
int RunEachAerodrome(const Options& options);

}  // namespace prepdxf
