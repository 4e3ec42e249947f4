// A tarnook CFG to start from: the drawing, the Airport file named after it,
// and the colour of each polygon group in the Airport tool's own numbers
// (which are not runvane's colour codes), each with a comment line above it
// that says how a texture would take the colour's place.
#pragma once

#include <string>

#include "output_file.h"

namespace prepdxf {

// The Airport file of a drawing: OUT with the extension .apt.
std::string AirportOutName(const std::string& drawing);

// What keeps tarnook from reading `drawing` and `airportOut` back from the
// CFG as they are given (empty when nothing does): a line it would cut, a
// control character, a leading blank, or a name holding a keyword tarnook
// looks for before the one of its line (INPUT in an Airport file's name).
std::string AirportCfgNamesProblem(const std::string& drawing, const std::string& airportOut);

// Writes the CFG to `out`, which is open, and closes it; false when it
// cannot be written.
bool WriteAirportCfg(scenery::OutputFile& out, const std::string& drawing,
                     const std::string& airportOut);

}  // namespace prepdxf
