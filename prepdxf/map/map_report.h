// What a map conversion and its listing say: the aerodromes found, the
// origin and why it is there, the bound and what it keeps, per row of the
// table the features taken, left out and written and the points that have
// its tags, each runway's width and where it came from, and features too far
// from the origin for the projection.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/geo_origin.h"
#include "map/map_drawing.h"
#include "map/map_plan.h"

namespace prepdxf {

// "Aerodromes: 3 (2 areas, 1 point)", or that IN names none.
void ReportAerodromes(const MapPlan& plan, const std::string& inPath);

// The origin's line: given, or the centre of the aerodrome and why that one.
void ReportOrigin(const GeoOrigin& origin, const MapPlan& plan, bool given);

// What bounds the features kept, in the words of the rule that keeps them.
void ReportBound(const MapPlan& plan, bool keepAll);

// Per row of the table (that met anything, unless `everyRow`): the features
// taken into the drawing and left out, the points skipped, and (after the
// drawing, when `written` is given) the areas and lines written.
void ReportRows(const std::vector<TagRow>& rows, const MapPlan& plan,
                const std::vector<RowWritten>* written, bool everyRow = false);

// Each aerodrome of the plan: its map id, name, bound and the features that
// belong to it.
void ReportAerodromeList(const MapPlan& plan);

// Each runway's line, the width tags that are no width, and one warning for
// the features beyond the projection's accuracy.
void ReportDrawing(const MapDrawingReport& report);

}  // namespace prepdxf
