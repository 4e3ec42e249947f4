// ConfigSettings: every keyword of the CFG file as read, with a flag telling
// whether its line was present; read once, checked once, then read-only.
#pragma once

#include <span>
#include <string_view>

#include "config_value.h"
#include "short_text.h"
#include "text_helpers.h"

namespace runvane {

using scenery::ConfigValue;

struct ConfigSettings {
  ConfigValue aprColor;
  ConfigValue smHeader;
  ConfigValue smFooter;
  ConfigValue taxyColor;
  ConfigValue smOutput;
  ConfigValue degLat;
  ConfigValue minLat;
  ConfigValue secLat;
  ConfigValue degLon;
  ConfigValue minLon;
  ConfigValue secLon;
  ConfigValue roadColor;
  bool west = false;
  bool south = false;
  ConfigValue surfaceBrightness;
  ConfigValue aprBrightness;
  ConfigValue apr2Brightness;
  ConfigValue lineBrightness;
  ConfigValue taxiBrightness;
  ConfigValue niteLinesBrightness;
  ConfigValue roadTexture;
  ConfigValue rotation;
  ConfigValue roadWidth;
  ConfigValue height;
  ConfigValue taxyWidth;
  ConfigValue nightLinesColor;
  ConfigValue bglCompOutput;
  ConfigValue airportOut;
  ConfigValue linColor;
  ConfigValue refPoint;
  ConfigValue output;
  ConfigValue scale;
  ConfigValue surColor;
  ConfigValue surText;
  ConfigValue tlDots;
  ConfigValue nlDots;
  ConfigValue header;
  bool excludeSurfaces = false;
  bool excludeRoads = false;
  bool excludeAprons = false;
  bool excludeAprns2 = false;
  ConfigValue apr2Color;
  ConfigValue apr2Text;
  ConfigValue aprText;
  bool excludeTaxiLines = false;
  bool excludeTaxis = false;
  bool excludeLines = false;
  bool excludeNiteLines = false;
  ConfigValue footer;
  ConfigValue input;
};

// One keyword of the CFG file: its name, where its test looks for it, the
// setting it fills, and for some the default a missing keyword gets.
struct Keyword {
  std::string_view name;
  scenery::WordPlace place;            // a plain test at the line start, or a search anywhere
  ConfigValue ConfigSettings::*value;  // null for a flag keyword
  bool ConfigSettings::*flag;          // null for a value keyword
  std::string_view defaultValue;
  std::string_view warning;  // printed when the default is filled in; empty: no default

  constexpr bool HasDefault() const { return !warning.empty(); }
};

// Every keyword, in the order their tests are tried.
std::span<const Keyword> Keywords();
// The keyword that fills a setting.
const Keyword& KeywordOf(ConfigValue ConfigSettings::*value);
const Keyword& KeywordOf(bool ConfigSettings::*flag);

// Fills `settings` from the named CFG file (the name as typed, for messages).
void ReadConfiguration(std::string_view cfgFileName, ConfigSettings& settings);
// Ends the run on the first missing mandatory keyword; fills in the defaults
// of the others with a yellow warning each.
void CheckConfiguration(ConfigSettings& settings, std::string_view cfgFileName);
// Applies one trimmed, non-comment line to `settings`: the keyword tests in
// their fixed order, the first that succeeds decides.
void ApplyConfigurationLine(std::string_view line, ConfigSettings& settings);

}  // namespace runvane
