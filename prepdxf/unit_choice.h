// The scale from drawing units to metres, chosen once a run: --units or
// --scale first, then the drawing's own word (a DXF header's $INSUNITS, a
// projected coordinate reference's unit). A source in degrees is refused.
#pragma once

#include <string>

#include "dxf_facts.h"
#include "options.h"

class GDALDataset;

namespace prepdxf {

struct UnitChoice {
  double scale = 1;  // metres per drawing unit
  // No unit is known: coordinates all within ±180/±90 are then taken as degrees.
  bool unitUnknown = false;
  // The coordinate reference says longitude and latitude.
  bool referenceInDegrees = false;
};

// Shows the "Units:" line and any warning; `facts` is null for sources that are no DXF.
UnitChoice ChooseUnits(GDALDataset& dataset, const Options& options, const DxfFacts* facts);

// Whether coordinates all within ±180/±90 make the source one in degrees.
bool RefusedAsDegrees(const UnitChoice& choice, bool allWithinDegrees);

// The error of a run refused as being in degrees.
std::string DegreesRefusal(const std::string& inPath);
// The same when an origin was given: the coordinates look like degrees, yet
// no coordinate reference says so, and only such a source is projected.
std::string UnreferencedDegreesRefusal(const std::string& inPath);

}  // namespace prepdxf
