// AirportSettings: the values of tarnook's configuration file, read once at
// start-up, checked for the mandatory names and given their colour defaults.
#pragma once

#include <span>
#include <string_view>

#include "config_value.h"
#include "short_text.h"

namespace tarnook {

using scenery::ShortText;

using scenery::ConfigValue;

struct AirportSettings {
  ConfigValue input;
  ConfigValue airportOut;
  ConfigValue aprText;
  ConfigValue aprColour;
  ConfigValue apr2Text;
  ConfigValue apr2Colour;
  ConfigValue surText;
  ConfigValue surColour;
};

// A colour filled in when its keyword is missing: the Airport tool's colour
// number, its name, and the warning that ends with the name.
struct ColourDefault {
  ConfigValue AirportSettings::*colour;
  std::string_view value;
  std::string_view colourName;
  std::string_view warning;
};

// In the order CheckAirportConfig fills them in.
std::span<const ColourDefault> AirportColourDefaults();

// The keyword that fills a setting, as the configuration file names it.
std::string_view AirportKeywordName(ConfigValue AirportSettings::*field);

// Handles one line of the configuration file: comments and lines without a
// keyword leave the settings as they are. `lineCut`: the line was longer
// than 255 characters, so a value taken from it lost its end.
void ApplyAirportConfigLine(std::string_view line, AirportSettings& settings, bool lineCut = false);
// Reads the named configuration file; fatal error 001 when it cannot be opened.
AirportSettings ReadAirportConfig(std::string_view cfgFileName);
// Fatal errors 002 and 003 for a missing file name (with a second line when
// the file named `cfgFileName` is a drawing); the three colour defaults, each
// with its warning line.
void CheckAirportConfig(AirportSettings& settings, std::string_view cfgFileName);

// What a colour text is not ("not a colour number"), as a warning and a
// legend say it: the Airport file takes a whole number; empty when it is one.
std::string_view AirportColourFault(std::string_view colour);
// One warning line on stderr, in yellow, for each colour that a group writes
// (it has no texture) and that is not a colour number; the console colour
// stays as it was.
void WarnOfUnusableColours(const AirportSettings& settings);

}  // namespace tarnook
