// The configuration of GDAL's map-data (OSM) reader for our runs: every tag
// reaches us (all_tags), the field elevation (ele) is kept, and closed ways
// are areas only for the tags that mean areas; a closed taxiway or runway
// way stays a line unless it says area=yes.
#include "input/osm_configuration.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>

#include <string_view>

namespace prepdxf {

namespace {

// Held in memory so that the program needs no file beside it. Plain keys
// come first in the list of area tags: GDAL 3.6 misreads a KEY=VALUE there.
constexpr std::string_view kConfiguration = R"ini(
closed_ways_are_polygons=amenity,boundary,building,craft,geological,historic,landuse,leisure,military,natural,office,place,shop,sport,tourism,aeroway=aerodrome,aeroway=apron,aeroway=hangar,aeroway=helipad,aeroway=heliport,aeroway=terminal,aeroway=gate,aeroway=parking_position,aeroway=spaceport
[points]
osm_id=yes
osm_version=no
osm_timestamp=no
osm_uid=no
osm_user=no
osm_changeset=no
attributes=name,aeroway,highway
unsignificant=created_by,converted_by,source,time,attribution
ignore=created_by,converted_by,source,time,note,fixme,FIXME
all_tags=yes
[lines]
osm_id=yes
osm_version=no
osm_timestamp=no
osm_uid=no
osm_user=no
osm_changeset=no
attributes=name,aeroway,highway,width,ele
ignore=created_by,converted_by,source,time,note,fixme,FIXME
all_tags=yes
[multipolygons]
osm_id=yes
osm_version=no
osm_timestamp=no
osm_uid=no
osm_user=no
osm_changeset=no
attributes=name,type,aeroway,highway,width,ele
ignore=area,created_by,converted_by,source,time,note,fixme,FIXME
all_tags=yes
[multilinestrings]
osm_id=yes
osm_version=no
osm_timestamp=no
osm_uid=no
osm_user=no
osm_changeset=no
attributes=name,type,aeroway,highway,width
ignore=area,created_by,converted_by,source,time,note,fixme,FIXME
all_tags=yes
[other_relations]
osm_id=yes
osm_version=no
osm_timestamp=no
osm_uid=no
osm_user=no
osm_changeset=no
attributes=name,type
ignore=area,created_by,converted_by,source,time,note,fixme,FIXME
all_tags=yes
)ini";

constexpr const char* kPath = "/vsimem/prepdxf/osmconf.ini";

}  // namespace

void InstallOsmConfiguration() {
  VSILFILE* file = VSIFileFromMemBuffer(
      kPath, reinterpret_cast<GByte*>(const_cast<char*>(kConfiguration.data())),
      kConfiguration.size(), FALSE);
  if (file != nullptr) VSIFCloseL(file);
  CPLSetConfigOption("OSM_CONFIG_FILE", kPath);
}

void RemoveOsmConfiguration() {
  CPLSetConfigOption("OSM_CONFIG_FILE", nullptr);
  VSIUnlink(kPath);
}

}  // namespace prepdxf
