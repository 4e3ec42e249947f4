// The command-line options of map data and geographic sources: the origin,
// the map table and its extra rows, the aerodrome bound, the aerodrome
// picked or each one, the runways' width, and the CFGs to write.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geo/geo_origin.h"
#include "map/map_tags.h"

namespace prepdxf {

struct MapOptions {
  std::optional<GeoOrigin> origin;       // --origin LAT,LON
  bool airportMap = false;               // --map airport
  std::vector<TagRow> extraRows;         // --tag, in the order given
  bool keepAll = false;                  // --all
  std::string cfgPath;                   // --write-cfg FILE
  std::string airportCfgPath;            // --write-airport-cfg FILE
  std::optional<std::string> aerodrome;  // --aerodrome NAME|ICAO|IATA|ID
  std::string eachFolder;                // --each-aerodrome DIR
  std::optional<double> runwayWidth;     // --runway-width METRES

  // The table of a map conversion: the airport rows, then the extra rows.
  std::vector<TagRow> Rows() const;
};

enum class OptionTaken { NotMine, Taken, Malformed };

// Takes args[i] (and its value, advancing i) when it is one of these options.
OptionTaken ParseMapOption(const std::vector<std::string>& args, std::size_t& i,
                           MapOptions& options, std::string& problem);

// Combinations that cannot work, checked once all options are read.
bool CheckMapOptions(const MapOptions& options, std::string& problem);

// The usage lines of these options.
const std::vector<std::string_view>& MapUsageLines();

}  // namespace prepdxf
