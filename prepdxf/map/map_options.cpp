/*
 * Turns command-line arguments into MapOptions one at a time, then refuses combinations that do
 * not go together. ParseMapOption answers whether an argument is none of these options, was taken,
 * or is malformed, with `problem` set in the last case. CheckMapOptions has to wait until all
 * arguments are parsed, since options may come in any order.
 */
#include "map/map_options.h"

#include "base/tag_numbers.h"
#include "message_text.h"
#include "printable_text.h"

namespace prepdxf {

// The extra rows go last because the later of two matching rows wins, which is how --tag overrides
// a built-in row.
std::vector<TagRow> MapOptions::Rows() const {
  std::vector<TagRow> rows = AirportRows();
  rows.insert(rows.end(), extraRows.begin(), extraRows.end());
  return rows;
}

namespace {

// Keep this list in step with ParseMapOption: an option missing here is reported as NotMine, and
// one listed here without a branch of its own there would be stored as the folder of
// --each-aerodrome.
bool TakesValue(const std::string& arg) {
  for (const char* option : {"--origin", "--map", "--tag", "--write-cfg", "--write-airport-cfg",
                             "--aerodrome", "--each-aerodrome", "--runway-width"}) {
    if (arg == option) return true;
  }
  return false;
}

std::string Quoted(const std::string& value) {
  return scenery::MessageText("\"", scenery::PrintableText(value), "\"");
}

}  // namespace

OptionTaken ParseMapOption(const std::vector<std::string>& args, std::size_t& i,
                           MapOptions& options, std::string& problem) {
  const std::string& arg = args[i];
  if (arg == "--all") {
    options.keepAll = true;
    return OptionTaken::Taken;
  }
  if (!TakesValue(arg)) return OptionTaken::NotMine;
  if (i + 1 == args.size()) {
    problem = arg + " needs a value";
    return OptionTaken::Malformed;
  }
  // From here `i` stands on the value, so the caller's own step goes to the next option. The value
  // is taken whatever it looks like: "--aerodrome --all" asks for an aerodrome called "--all".
  const std::string& value = args[++i];
  if (arg == "--origin") {
    options.origin = GeoOrigin::Parse(value);
    if (!options.origin) {
      problem =
          "--origin needs LAT,LON in decimal degrees (latitude within 90, longitude "
          "within 180), got " +
          Quoted(value);
      return OptionTaken::Malformed;
    }
  } else if (arg == "--map") {
    if (value != "airport") {
      problem = "--map knows only the table \"airport\", got " + Quoted(value);
      return OptionTaken::Malformed;
    }
    options.airportMap = true;
  } else if (arg == "--tag") {
    TagRow row;
    // ParseTagRow words the problem itself.
    if (!ParseTagRow(value, row, problem)) return OptionTaken::Malformed;
    // Repeated --tag options add up, whereas a repeated option with a single value keeps the last
    // one given.
    options.extraRows.push_back(std::move(row));
  } else if (arg == "--runway-width") {
    const TagMeasure width = ParseMeasure(value, kRunwayWidthBounds);
    // Whatever is wrong with the measure, the message is the same and names both bounds.
    if (width.problem != MeasureProblem::None) {
      problem = scenery::MessageText(
          "--runway-width needs metres from ", MetresText(kRunwayWidthBounds.lowest), " to ",
          MetresText(kRunwayWidthBounds.highest), ", got ", Quoted(value));
      return OptionTaken::Malformed;
    }
    options.runwayWidth = width.metres;
  } else if (arg == "--aerodrome") {
    if (value.empty()) {
      problem = "--aerodrome needs a name, an ICAO or IATA code or a map id";
      return OptionTaken::Malformed;
    }
    options.aerodrome = value;
  } else {
    // What is left are the three options that take a path. The conditional below picks the member
    // to assign to, and --each-aerodrome is the case that remains when neither CFG option matches.
    if (value.empty()) {
      problem = arg + (arg == "--each-aerodrome" ? " needs a folder" : " needs a file name");
      return OptionTaken::Malformed;
    }
    (arg == "--write-cfg"           ? options.cfgPath
     : arg == "--write-airport-cfg" ? options.airportCfgPath
                                    : options.eachFolder) = value;
  }
  return OptionTaken::Taken;
}

bool CheckMapOptions(const MapOptions& options, std::string& problem) {
  // Options that only mean something with the map table. --origin and the two CFG options are not
  // among them, so they are accepted without --map airport.
  const std::pair<bool, const char*> needMap[] = {
      {options.keepAll, "--all"},
      {!options.extraRows.empty(), "--tag"},
      {options.aerodrome.has_value(), "--aerodrome"},
      {!options.eachFolder.empty(), "--each-aerodrome"},
      {options.runwayWidth.has_value(), "--runway-width"},
  };
  // The first option in list order that breaks the rule is reported; further ones show up on the
  // next run.
  for (auto [given, name] : needMap) {
    if (given && !options.airportMap) {
      problem = scenery::MessageText(name, " needs --map airport");
      return false;
    }
  }
  if (options.eachFolder.empty()) return true;
  // Each aerodrome has its own origin, features and CFGs.
  const std::pair<bool, const char*> notWithEach[] = {
      {options.origin.has_value(), "--origin"},
      {options.aerodrome.has_value(), "--aerodrome"},
      {options.keepAll, "--all"},
      {!options.cfgPath.empty(), "--write-cfg"},
      {!options.airportCfgPath.empty(), "--write-airport-cfg"},
  };
  // --tag and --runway-width are not in this list, so they can go together with --each-aerodrome
  // and apply to each drawing.
  for (auto [given, name] : notWithEach) {
    if (given) {
      problem = scenery::MessageText(
          "--each-aerodrome gives each aerodrome its own origin, features and CFGs: leave out ",
          name);
      return false;
    }
  }
  return true;
}

const std::vector<std::string_view>& MapUsageLines() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid; the views point at string literals.
  static const std::vector<std::string_view> lines = {
      "  --origin LAT,LON  project a source in longitude and latitude (or any source with a",
      "                    spatial reference) to metres around this point (decimal degrees)",
      "  --map airport     take map features by their tags (the table: --map airport",
      "                    --list-layers); each aerodrome bounds what is kept",
      "  --tag KEY=VALUE=LAYERKEY[:lines|:areas]  add or override a row of the table",
      "  --all             keep map features that belong to no aerodrome too",
      "  --aerodrome NAME  keep one aerodrome, named by its name, ICAO or IATA code or",
      "                    map id (n123, w45, r6)",
      "  --runway-width M  width of runways mapped as lines without a width tag (default:",
      "                    by their length)",
      "  --write-cfg FILE  write a runvane CFG for OUT (never over a file, unless --force)",
      "  --write-airport-cfg FILE  write a tarnook CFG for OUT (likewise)",
      "  --each-aerodrome DIR  (IN alone) a drawing and its CFGs in DIR for each aerodrome",
  };
  return lines;
}

}  // namespace prepdxf
