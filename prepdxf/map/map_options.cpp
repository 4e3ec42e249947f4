#include "map/map_options.h"

namespace prepdxf {

std::vector<TagRow> MapOptions::Rows() const {
  std::vector<TagRow> rows = AirportRows();
  rows.insert(rows.end(), extraRows.begin(), extraRows.end());
  return rows;
}

OptionTaken ParseMapOption(const std::vector<std::string>& args, std::size_t& i,
                           MapOptions& options, std::string& problem) {
  const std::string& arg = args[i];
  if (arg == "--all") {
    options.keepAll = true;
    return OptionTaken::Taken;
  }
  if (arg != "--origin" && arg != "--map" && arg != "--tag" && arg != "--write-cfg") {
    return OptionTaken::NotMine;
  }
  if (i + 1 == args.size()) {
    problem = arg + " needs a value";
    return OptionTaken::Malformed;
  }
  const std::string& value = args[++i];
  if (arg == "--origin") {
    options.origin = GeoOrigin::Parse(value);
    if (!options.origin) {
      problem =
          "--origin needs LAT,LON in decimal degrees (latitude within 90, longitude "
          "within 180), got \"" +
          value + "\"";
      return OptionTaken::Malformed;
    }
  } else if (arg == "--map") {
    if (value != "airport") {
      problem = "--map knows only the table \"airport\", got \"" + value + "\"";
      return OptionTaken::Malformed;
    }
    options.airportMap = true;
  } else if (arg == "--tag") {
    TagRow row;
    if (!ParseTagRow(value, row, problem)) return OptionTaken::Malformed;
    options.extraRows.push_back(std::move(row));
  } else {
    if (value.empty()) {
      problem = "--write-cfg needs a file name";
      return OptionTaken::Malformed;
    }
    options.cfgPath = value;
  }
  return OptionTaken::Taken;
}

bool CheckMapOptions(const MapOptions& options, std::string& problem) {
  if (!options.airportMap && (!options.extraRows.empty() || options.keepAll)) {
    problem = options.keepAll ? "--all needs --map airport" : "--tag needs --map airport";
    return false;
  }
  return true;
}

const std::vector<std::string_view>& MapUsageLines() {
  static const std::vector<std::string_view> lines = {
      "  --origin LAT,LON  project a source in longitude and latitude (or any source with a",
      "                    spatial reference) to metres around this point (decimal degrees)",
      "  --map airport     take map features by their tags (the table: --map airport",
      "                    --list-layers); an aerodrome area bounds what is kept",
      "  --tag KEY=VALUE=LAYERKEY[:lines|:areas]  add or override a row of the table",
      "  --all             keep map features outside the aerodrome too",
      "  --write-cfg FILE  write a runvane CFG for OUT (never over a file, unless --force)",
  };
  return lines;
}

}  // namespace prepdxf
