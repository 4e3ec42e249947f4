// AirportSettings: the values of tarnook's configuration file, read once at
// start-up, checked for the mandatory names and given their colour defaults.
#include "airport_config.h"

#include <cstddef>

#include "airport_messages.h"
#include "console.h"
#include "drawing_layout.h"
#include "line_reader.h"
#include "message_text.h"
#include "polygon_groups.h"
#include "text_helpers.h"

namespace tarnook {

namespace {

struct Keyword {
  std::string_view name;
  // Characters cut from the start of the line; AIRPORTOUT takes the blank too.
  std::size_t skip;
  ConfigValue AirportSettings::*field;
};

// Tested in this order; the first one found anywhere in the line wins.
constexpr Keyword kKeywords[] = {
    {"INPUT", 5, &AirportSettings::input},       {"AIRPORTOUT", 11, &AirportSettings::airportOut},
    {"APRTEXT", 7, &AirportSettings::aprText},   {"APRCOLOR", 8, &AirportSettings::aprColour},
    {"APR2TEXT", 8, &AirportSettings::apr2Text}, {"APR2COLOR", 9, &AirportSettings::apr2Colour},
    {"SURTEXT", 7, &AirportSettings::surText},   {"SURCOLOR", 8, &AirportSettings::surColour},
};

constexpr ColourDefault kColourDefaults[] = {
    {&AirportSettings::surColour, "10", "Yellow", "Surface Color not specified, defaulting to "},
    {&AirportSettings::aprColour, "2", "Grey", "Apron Color not specified, defaulting to "},
    {&AirportSettings::apr2Colour, "3", "Light Grey",
     "Apron 2 Color not specified, defaulting to "},
};

}  // namespace

std::span<const ColourDefault> AirportColourDefaults() {
  return kColourDefaults;
}

std::string_view AirportKeywordName(ConfigValue AirportSettings::*field) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.field == field) return keyword.name;
  }
  return {};
}

void ApplyAirportConfigLine(std::string_view line, AirportSettings& settings, bool lineCut) {
  std::string_view trimmed = scenery::TrimLeadingView(line);
  if (trimmed.empty() || trimmed.front() == ';') return;
  ShortText upper = scenery::UpperCaseText(trimmed);
  for (const Keyword& keyword : kKeywords) {
    if (upper.view().find(keyword.name) == std::string_view::npos) continue;
    // The keyword is expected at the start of the line, wherever it was found.
    std::string_view rest = trimmed.size() > keyword.skip ? trimmed.substr(keyword.skip) : "";
    settings.*keyword.field = {scenery::TrimLeading(rest), true, lineCut};
    return;
  }
}

AirportSettings ReadAirportConfig(std::string_view cfgFileName) {
  AirportSettings settings;
  scenery::LineReader cfg;
  if (!cfg.Open(cfgFileName)) {
    AirportFatalError("001",
                      scenery::MessageText("Unable to open configuration File ", cfgFileName));
  }
  std::string_view line;
  while (cfg.ReadLine(line)) ApplyAirportConfigLine(line, settings, cfg.LastLineCut());
  return settings;
}

void CheckAirportConfig(AirportSettings& settings, std::string_view cfgFileName) {
  // A drawing given in place of the CFG file lacks both names: the line
  // after the fatal text says what was given.
  const std::string note = settings.input.given && settings.airportOut.given
                               ? std::string()
                               : scenery::DrawingAsConfigurationNote(
                                     cfgFileName, AirportKeywordName(&AirportSettings::input));
  if (!settings.input.given) {
    AirportFatalError("002", "Input DXF File not specified in this CFG File", note);
  }
  if (!settings.airportOut.given) {
    AirportFatalError("003", "Output File not specified in this CFG File", note);
  }
  for (const ColourDefault& colour : kColourDefaults) {
    ConfigValue& setting = settings.*colour.colour;
    if (setting.given) continue;
    scenery::console::SetTextColour(scenery::kLightGreen);
    scenery::console::WriteLine(scenery::Concat(colour.warning, colour.colourName));
    setting.value = colour.value;
  }
}

std::string_view AirportColourFault(std::string_view colour) {
  const bool number =
      !colour.empty() && colour.find_first_not_of("0123456789") == std::string_view::npos;
  return number ? std::string_view() : "not a colour number";
}

void WarnOfUnusableColours(const AirportSettings& settings) {
  const int colour = scenery::console::CurrentTextColour();
  bool warned = false;
  for (const PolygonGroup& group : kPolygonGroups) {
    if ((settings.*group.texture).given) continue;  // the texture is written instead
    const std::string_view value = (settings.*group.colour).value;
    const std::string_view fault = AirportColourFault(value);
    if (fault.empty()) continue;
    scenery::console::SetTextColour(scenery::kYellow);
    scenery::console::WriteErrorLine(scenery::MessageText("Warning: ", ColourKeyword(group), " \"",
                                                          value, "\" is ", fault,
                                                          " (a whole number); written as given"));
    warned = true;
  }
  if (warned) scenery::console::SetTextColour(colour);
}

}  // namespace tarnook
