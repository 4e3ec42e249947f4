/*
 * Settles how many metres a drawing unit is and words the messages that follow from it.
 * ChooseUnits asks the command line, then the first coordinate reference found, then the DXF
 * header, and stops at the first that answers, with metres as the fallback. The UnitChoice it
 * returns also records how the scale was found, and the later functions read that:
 * RefusedAsDegrees and DegreesNote for coordinates that may be degrees, CollapseReason for a named
 * unit that made the pieces too small.
 */
#include "geo/unit_choice.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cmath>

#include "base/console_report.h"
#include "base/coordinate_text.h"
#include "geo/drawing_units.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

void ReportUnit(std::string_view name, std::string_view source, double metres) {
  if (metres == 1) {
    ReportLine("Units: ", name, source);
  } else {
    ReportLine("Units: ", name, source, ", scaled to metres");
  }
}

// The first layer that has a coordinate reference speaks for the source.
const OGRSpatialReference* ReferenceOf(GDALDataset& dataset) {
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (const OGRSpatialReference* reference = layer->GetSpatialRef()) return reference;
  }
  return nullptr;
}

void FromDxfHeader(const DxfFacts& facts, UnitChoice& choice) {
  Unit unit;
  if (UnitOfCode(facts.insUnits, unit)) {
    choice.scale = unit.metres;
    choice.namedUnit = unit.name;
    choice.namedBy = "the unit its header names";
    ReportUnit(unit.name, "", unit.metres);
    return;
  }
  // The scale keeps its default of 1 and namedUnit stays empty, so DegreesNote may speak later
  // while CollapseReason stays silent.
  choice.unitUnknown = true;
  if (facts.measurement == 0) {
    ReportWarning(
        "the drawing is marked imperial but names no unit; its units are taken as metres "
        "(--units feet or --units inches says otherwise)");
  } else {
    ReportLine("Units: none given, taken as metres");
  }
}

}  // namespace

UnitChoice ChooseUnits(GDALDataset& dataset, const GivenUnits& unitsGiven, const DxfFacts* facts) {
  UnitChoice choice;
  // A scale of 0 means none was given. namedUnit is left empty on this path, so CollapseReason
  // does not blame the drawing for a unit chosen on the command line.
  if (unitsGiven.scale != 0) {
    choice.scale = unitsGiven.scale;
    if (unitsGiven.name.empty()) {
      ReportLine("Units: ", CoordinateText(unitsGiven.scale), " metres per drawing unit (--scale)");
    } else {
      ReportUnit(unitsGiven.name, " (--units)", unitsGiven.scale);
    }
    return choice;
  }
  if (const OGRSpatialReference* reference = ReferenceOf(dataset)) {
    if (reference->IsGeographic()) {
      // The scale stays 1 and no "Units:" line is shown, as the source is yet to be projected,
      // refused or read as metres.
      choice.referenceInDegrees = true;
      return choice;
    }
    // A reference of another kind, such as a geocentric one, falls through to the DXF header.
    if (reference->IsProjected() || reference->IsLocal()) {
      const char* name = nullptr;
      double metres = reference->GetLinearUnits(&name);
      // A factor that is zero, negative or not finite leaves the scale at 1.
      if (metres > 0 && std::isfinite(metres)) choice.scale = metres;
      choice.namedUnit = name != nullptr && *name != '\0' ? name : "metres";
      choice.namedBy = "the unit of its coordinate reference";
      ReportUnit(choice.namedUnit, " (coordinate reference)", choice.scale);
      return choice;
    }
  }
  if (facts != nullptr) {
    FromDxfHeader(*facts, choice);
  } else {
    choice.unitUnknown = true;
    ReportLine("Units: none given, taken as metres");
  }
  return choice;
}

// A reference in degrees is refused only when the coordinates fit degrees; when they reach beyond,
// a warning is shown and the run goes on in metres. Coordinates that fit without such a reference
// are not refused, and get DegreesNote if no unit was known.
bool RefusedAsDegrees(const UnitChoice& choice, bool allWithinDegrees) {
  if (!allWithinDegrees) {
    if (choice.referenceInDegrees) {
      ReportWarning(
          "the coordinate reference says degrees, yet the coordinates reach beyond "
          "longitude 180 or latitude 90: they are taken as metres");
    }
    return false;
  }
  return choice.referenceInDegrees;
}

std::string DegreesRefusal(const std::string& inPath) {
  return inPath +
         " is in longitude and latitude (degrees): give the drawing's 0,0 with --origin LAT,LON "
         "to project it to metres; if the coordinates are not degrees, say their unit with "
         "--units (for example --units metres) or --scale";
}

std::string DegreesNote(const UnitChoice& choice, bool allWithinDegrees) {
  // Never joins a refusal: ChooseUnits returns on a reference in degrees before it can set
  // unitUnknown.
  if (!choice.unitUnknown || !allWithinDegrees) return {};
  return "Note: the coordinates all lie within longitude 180 and latitude 90; if they are "
         "longitude and latitude, --units degrees with --origin LAT,LON projects them to "
         "metres around that point";
}

std::string CollapseReason(const UnitChoice& choice, std::uint64_t collapsed, std::uint64_t kept) {
  // Only a strict majority counts: 5 collapsed against 5 kept says nothing, 6 against 4 gives "6
  // of its 10 pieces round", and 3 against 0 gives "each of its 3 pieces rounds".
  if (choice.namedUnit.empty() || collapsed == 0 || collapsed <= kept) return {};
  std::string reason = "read in " + choice.namedUnit + ", " + choice.namedBy + ", ";
  reason += kept == 0 ? "each of its " + std::to_string(collapsed) + " pieces rounds"
                      : std::to_string(collapsed) + " of its " + std::to_string(collapsed + kept) +
                            " pieces round";
  reason += " to nothing in whole metres; if it is drawn in another unit, say so with --units";
  // With a scale of 1 the drawing was already read as metres, so that example would change
  // nothing.
  if (choice.scale != 1) reason += " (for example --units metres)";
  return reason;
}

}  // namespace prepdxf
