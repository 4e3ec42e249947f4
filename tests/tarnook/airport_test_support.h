// Tools of the tarnook tests: a run of the real program on a configuration
// and a drawing in a scratch folder, and the Airport file texts it should write.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_support.h"

namespace tarnook_test {

using testing_support::RunResult;
using testing_support::ScratchDir;
using Vertices = std::vector<std::pair<std::string, std::string>>;

// Writes `cfg` as airport.cfg and `dxf` (when not empty) as drawing.dxf into
// `dir` and runs tarnook on airport.cfg there.
RunResult RunTarnookOn(const ScratchDir& dir, std::string_view cfg, std::string_view dxf);

// A configuration reading drawing.dxf into out.apt, then the given lines.
std::string AirportCfg(std::initializer_list<std::string_view> extraLines);

// out.apt of `dir` with its banner date masked.
std::string MaskedAirportFile(const ScratchDir& dir);

// The banner block as MaskedAirportFile shows it.
std::string MaskedBanner();

// One polygon block: the empty line, the three header lines (the last given
// whole, e.g. "-Couleur = 2"), the points numbered from 1.
std::string PolygonBlock(int number, std::string_view layer, std::string_view textureOrColour,
                         const std::vector<std::pair<int, int>>& points);

inline constexpr std::string_view kTruncationLines =
    "\r\n\r\n;>>>>>>>>>>>>>>>>>> TRUNCATING SEQUENCE AND STARTING BACK AT 1\r\n";

// Console text of a run without colour keywords, up to "Working...".
inline constexpr std::string_view kColourWarnings =
    "Surface Color not specified, defaulting to Yellow\n"
    "Apron Color not specified, defaulting to Grey\n"
    "Apron 2 Color not specified, defaulting to Light Grey\n";

}  // namespace tarnook_test
