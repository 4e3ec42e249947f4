// Reading and checking the CFG file: fifty keyword tests tried in a fixed
// order, then the mandatory keywords and the defaults with their warnings.
#include "config.h"

#include <array>

#include "console.h"
#include "console_messages.h"
#include "drawing_layout.h"
#include "line_reader.h"
#include "message_text.h"
#include "text_helpers.h"

namespace runvane {

namespace {

using scenery::ShortText;

using S = ConfigSettings;
using scenery::WordPlace;

// Leaves the flag pointer null, which is how ApplyConfigurationLine knows that a text has to be
// stored. The empty warning marks a keyword without a default.
constexpr Keyword Value(std::string_view name, ConfigValue S::*value,
                        WordPlace place = WordPlace::AtStart) {
  return {name, place, value, nullptr, {}, {}};
}
// Leaves the value pointer null; a row of the table has one of the two pointers set, never both.
constexpr Keyword Flag(std::string_view name, bool S::*flag, WordPlace place = WordPlace::AtStart) {
  return {name, place, nullptr, flag, {}, {}};
}
// A value keyword that CheckConfiguration fills in, with its warning, when it is missing.
constexpr Keyword Defaulted(std::string_view name, ConfigValue S::*value,
                            std::string_view defaultValue, std::string_view warning) {
  // A setting declared this way must also stand in kDefaultOrder, as CheckConfiguration goes
  // through that list and not through the table.
  return {name, WordPlace::AtStart, value, nullptr, defaultValue, warning};
}

// The order decides where a search meets a line meant for a later keyword.
constexpr std::array<Keyword, 50> kKeywords = {{
    Defaulted("APRCOLOR", &S::aprColor, "3",
              "Apron Color Keyword not found in CFG, defaulting to Grey"),
    Value("SMHEADER", &S::smHeader),
    Value("SMFOOTER", &S::smFooter),
    Defaulted("TAXYCOLOR", &S::taxyColor, "2",
              "Taxy Color Keyword not found in CFG, defaulting to Grey"),
    Value("SMOUTPUT", &S::smOutput),
    Value("DEGLAT", &S::degLat),
    Value("MINLAT", &S::minLat),
    Value("SECLAT", &S::secLat),
    Value("DEGLON", &S::degLon),
    Value("MINLON", &S::minLon),
    Value("SECLON", &S::secLon),
    Defaulted("ROADCOLOR", &S::roadColor, "1",
              "Road Color Keyword not found in CFG, defaulting to Dark Grey"),
    Flag("WEST", &S::west),
    Flag("SOUT", &S::south),
    Value("SURFACEBRIGHTNESS", &S::surfaceBrightness),
    Value("APRBRIGHTNESS", &S::aprBrightness),
    Value("APR2BRIGHTNESS", &S::apr2Brightness),
    Value("LINEBRIGHTNESS", &S::lineBrightness),
    Value("TAXIBRIGHTNESS", &S::taxiBrightness),
    Value("NITELINESBRIGHTNESS", &S::niteLinesBrightness),
    Value("ROADTEXTURE", &S::roadTexture),
    // The degree sign goes to a UTF-8 terminal as U+00B0.
    Defaulted("ROTATION", &S::rotation, "0",
              "Scenery Rotation Keyword not found in CFG, defaulting to 0\xC2\xB0"),
    Defaulted("ROADWIDTH", &S::roadWidth, "10",
              "Road Width Keyword not found in CFG, defaulting to 10 meters"),
    Value("HEIGHT", &S::height),
    Defaulted("TAXYWIDTH", &S::taxyWidth, "20",
              "Taxy Width Keyword not found in CFG, defaulting to 20 meters"),
    Defaulted("NIGHTLINESCOLOR", &S::nightLinesColor, "15",
              "Night Lines Color Keyword not found in CFG, defaulting to NightWhite"),
    Value("BGLCOMPOUTPUT", &S::bglCompOutput, WordPlace::Anywhere),
    Value("AIRPORTOUT", &S::airportOut),
    Defaulted("LINCOLOR", &S::linColor, "4",
              "Lines Color Keyword not found in CFG, defaulting to White"),
    Value("REFPOINT", &S::refPoint),
    Value("OUTPUT", &S::output),
    Defaulted("SCALE", &S::scale, "1", "Scale Keyword not found in CFG, defaulting to 1"),
    Defaulted("SURCOLOR", &S::surColor, "2",
              "Surface Color Keyword not found in CFG, defaulting to Grey"),
    Value("SURTEXT", &S::surText),
    Defaulted("TLDOTS", &S::tlDots, "5",
              "Taxilights Dot keyword not found in CFG, defaulting to 5"),
    Value("NLDOTS", &S::nlDots),
    Value("HEADER", &S::header),
    Flag("EXCLUDESURFACES", &S::excludeSurfaces),
    Flag("EXCLUDEROADS", &S::excludeRoads),
    Flag("EXCLUDEAPRONS", &S::excludeAprons),
    Flag("EXCLUDEAPRNS2", &S::excludeAprns2),
    Defaulted("APR2COLOR", &S::apr2Color, "1",
              "\"Apron 2\" Color Keyword not found in CFG, defaulting to Dark Grey"),
    Value("APR2TEXT", &S::apr2Text),
    Value("APRTEXT", &S::aprText),
    Flag("EXCLUDETAXILINES", &S::excludeTaxiLines, WordPlace::Anywhere),
    Flag("EXCLUDETAXIS", &S::excludeTaxis),
    Flag("EXCLUDELINES", &S::excludeLines),
    Flag("EXCLUDENITELINES", &S::excludeNiteLines),
    Value("FOOTER", &S::footer),
    Value("INPUT", &S::input),
}};

// The order in which CheckConfiguration fills in the missing defaults.
constexpr std::array<ConfigValue S::*, 12> kDefaultOrder = {
    &S::aprColor, &S::apr2Color,       &S::surColor,  &S::scale,     &S::tlDots,    &S::linColor,
    &S::rotation, &S::nightLinesColor, &S::taxyColor, &S::taxyWidth, &S::roadWidth, &S::roadColor,
};

// `upper` is the line in upper case: keyword letters match in either case.
bool Passes(const Keyword& keyword, std::string_view upper) {
  // The names in the table must be in upper case, since they are compared with a line that is.
  return scenery::HoldsWord(upper, keyword.name, keyword.place);
}

// What KeywordOf returns when nothing matches. It is a constant at namespace scope because callers
// get a reference that must stay valid; its name is empty and HasDefault is false.
constexpr Keyword kNoKeyword = {};

// A setting that must be given, with the fatal text for when it is not. The text ends in a blank
// because the name of the CFG file is put after it.
struct MandatoryValue {
  ConfigValue ConfigSettings::*value;
  std::string_view message;
};

// Checked from the top, so with several missing the first in this list is the one reported. WEST
// and SOUT are not here: without their lines the flags simply stay false.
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

std::span<const Keyword> Keywords() {
  return kKeywords;
}

const Keyword& KeywordOf(ConfigValue ConfigSettings::*value) {
  for (const Keyword& keyword : kKeywords) {
    // Flag rows hold a null pointer here and so never match the member of a real setting.
    if (keyword.value == value) return keyword;
  }
  return kNoKeyword;
}

const Keyword& KeywordOf(bool ConfigSettings::*flag) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.flag == flag) return keyword;
  }
  return kNoKeyword;
}

// Tries the table from the top and lets the first matching keyword take the line. A line that
// matches none is ignored without a message. When a value keyword comes twice, the later line
// replaces the value, `given` and `cut` of the earlier one.
void ApplyConfigurationLine(std::string_view line, ConfigSettings& settings, bool lineCut) {
  // The copy in upper case serves the tests alone; the value is taken from `line`, so a file name
  // keeps its letters as typed.
  const ShortText upper = scenery::UpperCaseText(line);
  for (const Keyword& keyword : kKeywords) {
    if (!Passes(keyword, upper)) continue;
    if (keyword.flag != nullptr) {
      // The rest of the line is not looked at, and no line sets a flag back to false.
      settings.*keyword.flag = true;
    } else {
      // A search cuts the keyword's length from the front, wherever it was found.
      ConfigValue& target = settings.*keyword.value;
      // For "INPUT  map.dxf" the five letters of the name are cut off, and trimming "  map.dxf"
      // leaves "map.dxf".
      target.value = scenery::TrimLeading(line.substr(keyword.name.size()));
      // A keyword with nothing after it counts as given too: its value is empty, and
      // CheckConfiguration neither reports it missing nor fills in a default.
      target.given = true;
      // Kept with the value so that a file name from a shortened line can be refused before a file
      // is opened under it.
      target.cut = lineCut;
    }
    // Stopping here lets one line fill one setting at most, even when it would also pass the test
    // of a later keyword.
    return;
  }
}

void ReadConfiguration(std::string_view cfgFileName, ConfigSettings& settings) {
  // Starts from empty settings, so nothing of an earlier read stays behind, above all no flag,
  // which no line could clear.
  settings = ConfigSettings{};
  scenery::LineReader reader;
  if (!reader.Open(cfgFileName)) {
    FatalError(scenery::MessageText("Unable to open configuration File ", cfgFileName));
  }
  std::string_view raw;
  while (reader.ReadLine(raw)) {
    std::string_view line = scenery::TrimLeadingView(raw);
    // Trimming comes first, so an indented ; still starts a comment and a line of blanks counts as
    // empty. The test for empty must stay in front, because front() needs at least one character.
    if (line.empty() || line.front() == ';') continue;
    // LastLineCut speaks of the line read last, so it is asked before the next ReadLine.
    ApplyConfigurationLine(line, settings, reader.LastLineCut());
  }
  reader.Close();
}

// The checks that can end the run come before the defaults, so no default warning is printed ahead
// of a fatal error from here. What follows each call of `missing` relies on FatalError not
// returning.
void CheckConfiguration(ConfigSettings& settings, std::string_view cfgFileName) {
  // A drawing given in place of the CFG file lacks every keyword: the line
  // after the fatal text says what was given.
  auto missing = [&](std::string_view message) {
    FatalError(message,
               scenery::DrawingAsConfigurationNote(cfgFileName, KeywordOf(&S::input).name));
  };
  if (!settings.input.given) {
    missing(scenery::MessageText("Input File is not specified in CFG File ", cfgFileName));
  }
  // Any one of the three outputs is enough, and the message names no file because no single
  // keyword is at fault.
  if (!settings.output.given && !settings.smOutput.given && !settings.bglCompOutput.given) {
    missing("You must choose at least one compiler format to output to! :-)");
  }
  for (const MandatoryValue& mandatory : kReferenceKeywords) {
    if (!(settings.*mandatory.value).given) {
      missing(scenery::MessageText(mandatory.message, cfgFileName));
    }
  }
  // The warnings come out in the order of this list, which differs from the order of the keyword
  // table.
  for (ConfigValue ConfigSettings::*value : kDefaultOrder) {
    ConfigValue& target = settings.*value;
    if (target.given) continue;
    const Keyword& keyword = KeywordOf(value);
    scenery::console::SetTextColour(scenery::kYellow);
    scenery::console::WriteLine(keyword.warning);
    // `given` stays false, so it still tells whether the line was in the file: without a SCALE
    // line the value becomes "1" with `given` false.
    target.value = keyword.defaultValue;
  }
}

}  // namespace runvane
