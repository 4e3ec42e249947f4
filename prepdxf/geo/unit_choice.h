// The scale from drawing units to metres, chosen once a run: --units or
// --scale first, then the drawing's own word (a DXF header's $INSUNITS, a
// projected coordinate reference's unit), else metres. A source whose
// coordinate reference says degrees is projected (geo_setup.h) or refused;
// one without a reference is in degrees only when --units says so.
#pragma once

#include <cstdint>
#include <string>

#include "input/dxf_facts.h"

class GDALDataset;

namespace prepdxf {

// The unit the command line gives: metres per drawing unit as --units or
// --scale say (0 when neither does, or when --units says degrees), and the
// --units name (empty for --scale).
struct GivenUnits {
  double scale = 0;
  std::string name;
};

struct UnitChoice {
  double scale = 1;  // metres per drawing unit
  // No unit is known and the coordinates are taken as metres.
  bool unitUnknown = false;
  // The coordinate reference says longitude and latitude.
  bool referenceInDegrees = false;
  // The unit the drawing names ("millimetres") and where ("the unit its
  // header names"); empty when the scale came from elsewhere.
  std::string namedUnit;
  std::string namedBy;
};

// Shows the "Units:" line and any warning; `facts` is null for sources that are no DXF.
UnitChoice ChooseUnits(GDALDataset& dataset, const GivenUnits& unitsGiven, const DxfFacts* facts);

// Whether coordinates all within ±180/±90 make a source whose coordinate
// reference says degrees one that cannot be read without an origin.
bool RefusedAsDegrees(const UnitChoice& choice, bool allWithinDegrees);

// The error of a run refused as being in degrees.
std::string DegreesRefusal(const std::string& inPath);

// The note for coordinates that all lie within ±180/±90 though no unit was
// known; empty when there is nothing to note.
std::string DegreesNote(const UnitChoice& choice, bool allWithinDegrees);

// When the unit the drawing names made most of its pieces round to nothing
// (`collapsed` of them, against `kept` areas and lines written): why, and
// the option that says otherwise. Empty when that is not so.
std::string CollapseReason(const UnitChoice& choice, std::uint64_t collapsed, std::uint64_t kept);

}  // namespace prepdxf
