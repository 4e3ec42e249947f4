/*
 * Joins the six configured texts into one position, latitude first, with the separators and
 * hemisphere marks of the syntax. For 33 56 46 south and 151 10 38 east, SCASM gets "-33:56:46
 * 151:10:38", Scenery Maker "-33d56m46s, 151d10m38s" and BglComp "S33d56m46s E151d10m38s". The
 * degree texts must carry no sign, since the flags add it.
 */
#include "reference_point.h"

namespace runvane {

using scenery::Concat;

ShortText ReferencePointText(std::string_view latitudeDegrees, std::string_view latitudeMinutes,
                             std::string_view latitudeSeconds, std::string_view longitudeDegrees,
                             std::string_view longitudeMinutes, std::string_view longitudeSeconds,
                             OutputSyntax syntax, bool west, bool south) {
  switch (syntax) {
    case OutputSyntax::Scasm:
      return Concat(south ? "-" : "", latitudeDegrees, ":", latitudeMinutes, ":", latitudeSeconds,
                    " ", west ? "-" : "", longitudeDegrees, ":", longitudeMinutes, ":",
                    longitudeSeconds);
    case OutputSyntax::SceneryMaker:
      return Concat(south ? "-" : "", latitudeDegrees, "d", latitudeMinutes, "m", latitudeSeconds,
                    "s, ", west ? "-" : "", longitudeDegrees, "d", longitudeMinutes, "m",
                    longitudeSeconds, "s");
    case OutputSyntax::BglComp:
      return Concat(south ? "S" : "N", latitudeDegrees, "d", latitudeMinutes, "m", latitudeSeconds,
                    "s ", west ? "W" : "E", longitudeDegrees, "d", longitudeMinutes, "m",
                    longitudeSeconds, "s");
  }
  // Reached only if `syntax` holds none of the three enumerators; without it the function would
  // end with no value returned.
  return {};
}

}  // namespace runvane
