// Reading and checking the CFG file: fifty keyword tests tried in a fixed
// order, then the mandatory keywords and the defaults with their warnings.
#include "config.h"

#include <array>

#include "console.h"
#include "console_messages.h"
#include "line_reader.h"
#include "message_text.h"
#include "text_helpers.h"

namespace runvane {

namespace {

using scenery::ShortText;

struct KeywordTest {
  std::string_view keyword;
  scenery::WordPlace place;            // a plain test at the line start, a search anywhere
  ConfigValue ConfigSettings::*value;  // null for a flag keyword
  bool ConfigSettings::*flag;          // null for a value keyword
};

constexpr KeywordTest Value(std::string_view keyword, ConfigValue ConfigSettings::*value,
                            scenery::WordPlace place = scenery::WordPlace::AtStart) {
  return {keyword, place, value, nullptr};
}
constexpr KeywordTest Flag(std::string_view keyword, bool ConfigSettings::*flag,
                           scenery::WordPlace place = scenery::WordPlace::AtStart) {
  return {keyword, place, nullptr, flag};
}

// The order decides where a search meets a line meant for a later keyword.
constexpr std::array<KeywordTest, 50> kKeywordTests = {{
    Value("APRCOLOR", &ConfigSettings::aprColor),
    Value("SMHEADER", &ConfigSettings::smHeader),
    Value("SMFOOTER", &ConfigSettings::smFooter),
    Value("TAXYCOLOR", &ConfigSettings::taxyColor),
    Value("SMOUTPUT", &ConfigSettings::smOutput),
    Value("DEGLAT", &ConfigSettings::degLat),
    Value("MINLAT", &ConfigSettings::minLat),
    Value("SECLAT", &ConfigSettings::secLat),
    Value("DEGLON", &ConfigSettings::degLon),
    Value("MINLON", &ConfigSettings::minLon),
    Value("SECLON", &ConfigSettings::secLon),
    Value("ROADCOLOR", &ConfigSettings::roadColor),
    Flag("WEST", &ConfigSettings::west),
    Flag("SOUT", &ConfigSettings::south),
    Value("SURFACEBRIGHTNESS", &ConfigSettings::surfaceBrightness),
    Value("APRBRIGHTNESS", &ConfigSettings::aprBrightness),
    Value("APR2BRIGHTNESS", &ConfigSettings::apr2Brightness),
    Value("LINEBRIGHTNESS", &ConfigSettings::lineBrightness),
    Value("TAXIBRIGHTNESS", &ConfigSettings::taxiBrightness),
    Value("NITELINESBRIGHTNESS", &ConfigSettings::niteLinesBrightness),
    Value("ROADTEXTURE", &ConfigSettings::roadTexture),
    Value("ROTATION", &ConfigSettings::rotation),
    Value("ROADWIDTH", &ConfigSettings::roadWidth),
    Value("HEIGHT", &ConfigSettings::height),
    Value("TAXYWIDTH", &ConfigSettings::taxyWidth),
    Value("NIGHTLINESCOLOR", &ConfigSettings::nightLinesColor),
    Value("BGLCOMPOUTPUT", &ConfigSettings::bglCompOutput, scenery::WordPlace::Anywhere),
    Value("AIRPORTOUT", &ConfigSettings::airportOut),
    Value("LINCOLOR", &ConfigSettings::linColor),
    Value("REFPOINT", &ConfigSettings::refPoint),
    Value("OUTPUT", &ConfigSettings::output),
    Value("SCALE", &ConfigSettings::scale),
    Value("SURCOLOR", &ConfigSettings::surColor),
    Value("SURTEXT", &ConfigSettings::surText),
    Value("TLDOTS", &ConfigSettings::tlDots),
    Value("NLDOTS", &ConfigSettings::nlDots),
    Value("HEADER", &ConfigSettings::header),
    Flag("EXCLUDESURFACES", &ConfigSettings::excludeSurfaces),
    Flag("EXCLUDEROADS", &ConfigSettings::excludeRoads),
    Flag("EXCLUDEAPRONS", &ConfigSettings::excludeAprons),
    Flag("EXCLUDEAPRNS2", &ConfigSettings::excludeAprns2),
    Value("APR2COLOR", &ConfigSettings::apr2Color),
    Value("APR2TEXT", &ConfigSettings::apr2Text),
    Value("APRTEXT", &ConfigSettings::aprText),
    Flag("EXCLUDETAXILINES", &ConfigSettings::excludeTaxiLines, scenery::WordPlace::Anywhere),
    Flag("EXCLUDETAXIS", &ConfigSettings::excludeTaxis),
    Flag("EXCLUDELINES", &ConfigSettings::excludeLines),
    Flag("EXCLUDENITELINES", &ConfigSettings::excludeNiteLines),
    Value("FOOTER", &ConfigSettings::footer),
    Value("INPUT", &ConfigSettings::input),
}};

// `upper` is the line in upper case: keyword letters match in either case.
bool Passes(const KeywordTest& test, std::string_view upper) {
  return scenery::HoldsWord(upper, test.keyword, test.place);
}

struct DefaultValue {
  ConfigValue ConfigSettings::*value;
  std::string_view text;
  std::string_view warning;
};

constexpr std::array<DefaultValue, 12> kDefaults = {{
    {&ConfigSettings::aprColor, "3", "Apron Color Keyword not found in CFG, defaulting to Grey"},
    {&ConfigSettings::apr2Color, "1",
     "\"Apron 2\" Color Keyword not found in CFG, defaulting to Dark Grey"},
    {&ConfigSettings::surColor, "2", "Surface Color Keyword not found in CFG, defaulting to Grey"},
    {&ConfigSettings::scale, "1", "Scale Keyword not found in CFG, defaulting to 1"},
    {&ConfigSettings::tlDots, "5", "Taxilights Dot keyword not found in CFG, defaulting to 5"},
    {&ConfigSettings::linColor, "4", "Lines Color Keyword not found in CFG, defaulting to White"},
    // The degree sign goes to a UTF-8 terminal as U+00B0.
    {&ConfigSettings::rotation, "0",
     "Scenery Rotation Keyword not found in CFG, defaulting to 0\xC2\xB0"},
    {&ConfigSettings::nightLinesColor, "15",
     "Night Lines Color Keyword not found in CFG, defaulting to NightWhite"},
    {&ConfigSettings::taxyColor, "2", "Taxy Color Keyword not found in CFG, defaulting to Grey"},
    {&ConfigSettings::taxyWidth, "20",
     "Taxy Width Keyword not found in CFG, defaulting to 20 meters"},
    {&ConfigSettings::roadWidth, "10",
     "Road Width Keyword not found in CFG, defaulting to 10 meters"},
    {&ConfigSettings::roadColor, "1",
     "Road Color Keyword not found in CFG, defaulting to Dark Grey"},
}};

struct MandatoryValue {
  ConfigValue ConfigSettings::*value;
  std::string_view message;
};

constexpr std::array<MandatoryValue, 7> kReferenceKeywords = {{
    {&ConfigSettings::degLat, "Missing Degrees Latitude in CFG File "},
    {&ConfigSettings::minLat, "Missing Minutes Latitude in CFG File "},
    {&ConfigSettings::secLat, "Missing Seconds Latitude in CFG File "},
    {&ConfigSettings::degLon, "Missing Degrees Longitude in CFG File "},
    {&ConfigSettings::minLon, "Missing Minutes Longitude in CFG File "},
    {&ConfigSettings::secLon, "Missing Seconds Longitude in CFG File "},
    {&ConfigSettings::height, "Scenery Altitude is not specified in CFG File "},
}};

}  // namespace

void ApplyConfigurationLine(std::string_view line, ConfigSettings& settings, bool lineCut) {
  const ShortText upper = scenery::UpperCaseText(line);
  for (const KeywordTest& test : kKeywordTests) {
    if (!Passes(test, upper)) continue;
    if (test.flag != nullptr) {
      settings.*test.flag = true;
    } else {
      // A search cuts the keyword's length from the front, wherever it was found.
      ConfigValue& target = settings.*test.value;
      target.value = scenery::TrimLeading(line.substr(test.keyword.size()));
      target.given = true;
      target.cut = lineCut;
    }
    return;
  }
}

void ReadConfiguration(std::string_view cfgFileName, ConfigSettings& settings) {
  settings = ConfigSettings{};
  scenery::LineReader reader;
  if (!reader.Open(cfgFileName)) {
    FatalError(scenery::MessageText("Unable to open configuration File ", cfgFileName));
  }
  std::string_view raw;
  while (reader.ReadLine(raw)) {
    std::string_view line = scenery::TrimLeadingView(raw);
    if (line.empty() || line.front() == ';') continue;
    ApplyConfigurationLine(line, settings, reader.LastLineCut());
  }
  reader.Close();
}

void CheckConfiguration(ConfigSettings& settings, std::string_view cfgFileName) {
  if (!settings.input.given) {
    FatalError(scenery::MessageText("Input File is not specified in CFG File ", cfgFileName));
  }
  if (!settings.output.given && !settings.smOutput.given && !settings.bglCompOutput.given) {
    FatalError("You must choose at least one compiler format to output to! :-)");
  }
  for (const MandatoryValue& mandatory : kReferenceKeywords) {
    if (!(settings.*mandatory.value).given) {
      FatalError(scenery::MessageText(mandatory.message, cfgFileName));
    }
  }
  for (const DefaultValue& fallback : kDefaults) {
    ConfigValue& target = settings.*fallback.value;
    if (target.given) continue;
    scenery::console::SetTextColour(scenery::kYellow);
    scenery::console::WriteLine(fallback.warning);
    target.value = fallback.text;
  }
}

}  // namespace runvane
