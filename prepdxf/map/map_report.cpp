/*
 * Puts a map plan, and afterwards the drawing's own report, into words and sends them out through
 * ReportLine, ReportCount and ReportWarning. Helpers in the unnamed namespace build phrases; the
 * Report functions choose which ones apply and only read what they are given. They lean on lists
 * that run in step: a bound is looked up by the index of its aerodrome, and a row's plan, read
 * counts and written counts by the index of the row.
 */
#include "map/map_report.h"

#include <cmath>

#include "base/console_report.h"
#include "base/tag_numbers.h"
#include "map/map_tags.h"
#include "message_text.h"
#include "printable_text.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::MessageText;

std::string Count(std::uint64_t count) {
  return std::string(scenery::WideIntToText(count).view());
}

// "1 area", "3 points"
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return MessageText(Count(count), " ", count == 1 ? one : many);
}

std::string Metres(double metres) {
  return MessageText(MetresText(metres).view(), " m");
}

std::string Kilometres(double metres) {
  return MessageText(MetresText(metres / 1000).view(), " km");
}

// A row that takes every shape has an empty optional here, which equals neither class, so it falls
// through to the neutral word.
std::string_view FeatureWord(const TagRow& row, bool many) {
  if (row.shape == FeatureClass::Area) return many ? "areas" : "area";
  if (row.shape == FeatureClass::Line) return many ? "ways" : "way";
  return many ? "features" : "feature";
}

// Tallies the bounds by kind and joins the kinds that occur with commas. Two areas and one radius
// give "2 by their areas, 1 by ... around its point".
std::string BoundKinds(const std::vector<AerodromeBound>& bounds) {
  std::uint64_t areas = 0;
  std::uint64_t features = 0;
  std::uint64_t radii = 0;
  for (const AerodromeBound& bound : bounds) {
    ++(bound.kind == BoundKind::Area       ? areas
       : bound.kind == BoundKind::Features ? features
                                           : radii);
  }
  std::string text;
  auto add = [&text](std::uint64_t count, const std::string& words) {
    if (count == 0) return;
    text += MessageText(text.empty() ? "" : ", ", Count(count), " ", words);
  };
  add(areas, areas == 1 ? "by its area" : "by their areas");
  add(features,
      MessageText("by ", features == 1 ? "its" : "their", " runways, taxiways and aprons within ",
                  Kilometres(kPointSearchMetres), " grown by ", Metres(kBoundGrowthMetres)));
  add(radii, MessageText("by ", Kilometres(kPointRadiusMetres), " around ",
                         radii == 1 ? "its point" : "their points"));
  return text;
}

// The bound of one aerodrome (or of the origin), as a phrase.
std::string OneBound(const AerodromeBound& bound, const std::string& place) {
  switch (bound.kind) {
    case BoundKind::Area:
      return MessageText("the area of ", place, "; roads within ", Metres(kBoundGrowthMetres),
                         " of it");
    case BoundKind::Features:
      return MessageText("the ",
                         Counted(bound.bounding.size(), "runway, taxiway or apron",
                                 "runways, taxiways and aprons"),
                         " within ", Kilometres(kPointSearchMetres), " of ", place, ", grown by ",
                         Metres(kBoundGrowthMetres), "; roads within ", Metres(kBoundGrowthMetres),
                         " of that");
    case BoundKind::Radius:
      // Here the road distance is measured from the place itself, so it is the radius and the
      // growth added together; in the other cases it starts at the area or at the grown shape.
      return MessageText(Kilometres(kPointRadiusMetres), " around ", place,
                         ", which has no runway, taxiway or apron within ",
                         Kilometres(kPointSearchMetres), "; roads within ",
                         Kilometres(kPointRadiusMetres + kBoundGrowthMetres));
  }
  return "";
}

}  // namespace

void ReportAerodromes(const MapPlan& plan, const std::string& inPath) {
  const std::vector<AerodromeRecord>& aerodromes = plan.read.aerodromes;
  if (aerodromes.empty()) {
    ReportLine(MessageText("No aerodrome in ", inPath));
    return;
  }
  std::uint64_t areas = 0;
  for (const AerodromeRecord& aerodrome : aerodromes) areas += aerodrome.area ? 1u : 0u;
  std::string kinds;
  if (areas > 0) kinds = Counted(areas, "area", "areas");
  if (areas < aerodromes.size()) {
    kinds += MessageText(kinds.empty() ? "" : ", ",
                         Counted(aerodromes.size() - areas, "point", "points"));
  }
  ReportCount("Aerodromes: ", MessageText(Count(aerodromes.size()), " (", kinds, ")"));
}

void ReportOrigin(const GeoOrigin& origin, const MapPlan& plan, bool given) {
  // A given origin wins even when the plan has a main aerodrome, and without a main one there is
  // no record to name.
  if (given || !plan.main) {
    ReportLine(MessageText("Origin: ", origin.Text().view()));
    return;
  }
  const AerodromeRecord& aerodrome = plan.read.aerodromes[plan.main->index];
  ReportLine(MessageText(
      "Origin: ", origin.Text().view(),
      aerodrome.area ? ", the centre of the aerodrome " : ", the point of the aerodrome ",
      AerodromeLabel(aerodrome), ", ", plan.main->why));
}

void ReportBound(const MapPlan& plan, bool keepAll) {
  // This return comes first because the branches below take the first bound or index into the
  // list. It also drops the --all note, since nothing lies outside a bound that does not exist.
  if (plan.bounds.empty()) {
    ReportLine("No bound: every feature of the map table is kept");
    return;
  }
  // Checked before the aerodrome branch: this bound belongs to the origin, so its place is not
  // looked up among the aerodromes.
  if (plan.boundAroundOrigin) {
    ReportLine(MessageText("Bound: ", OneBound(plan.bounds.front(), "the origin")));
  } else if (plan.picked || plan.bounds.size() == 1) {
    // Without a picked aerodrome this branch is reached only with a single bound, so 0 is its
    // index.
    const std::size_t index = plan.picked.value_or(0);
    ReportLine(MessageText(
        "Bound: ", OneBound(plan.bounds[index], AerodromeLabel(plan.read.aerodromes[index]))));
  } else {
    ReportLine(MessageText("Bounds: ", Count(plan.bounds.size()), " aerodromes (",
                           BoundKinds(plan.bounds), "); roads within ", Metres(kBoundGrowthMetres),
                           " of them"));
  }
  if (keepAll) {
    ReportLine(
        "Features outside the bound are kept too (--all), except highways other than service "
        "roads");
  }
}

void ReportRows(const std::vector<TagRow>& rows, const MapPlan& plan,
                const std::vector<RowWritten>* written, bool everyRow) {
  std::uint64_t kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowPlan& counts = plan.rows[i];
    const std::uint64_t points = plan.read.rows[i].points;
    kept += counts.kept;
    // Points count as well, so a row met by points alone still gets its line. A row skipped here
    // has kept 0 and takes nothing from the total.
    if (!everyRow && counts.kept == 0 && counts.leftOut == 0 && points == 0) continue;
    std::string figures =
        MessageText(Count(counts.kept), " ", FeatureWord(rows[i], counts.kept != 1), " taken");
    if (counts.leftOut > 0) figures += MessageText(", ", Count(counts.leftOut), " left out");
    // When written is given it must have an entry for each row, in the same order; a row that kept
    // nothing gets no written figures.
    if (written != nullptr && counts.kept > 0) {
      const RowWritten& row = (*written)[i];
      figures += MessageText(", written as ", Counted(row.areas, "area", "areas"), " and ",
                             Counted(row.lines, "line", "lines"));
    }
    if (points > 0) {
      figures += MessageText("; ", Counted(points, "point", "points"),
                             " skipped (a point has no shape to draw)");
    }
    ReportCount(MessageText(DescribeRow(rows[i]), ": "), figures);
  }
  ReportCount("Map features taken: ", Count(kept));
  if (plan.read.notInTable > 0) {
    ReportCount("Not in the map table: ", Counted(plan.read.notInTable, "feature", "features"));
  }
}

// Needs a bound for every aerodrome, in the same order: bounds[i] is read without a check of the
// list's length.
void ReportAerodromeList(const MapPlan& plan) {
  for (std::size_t i = 0; i < plan.read.aerodromes.size(); ++i) {
    const AerodromeRecord& aerodrome = plan.read.aerodromes[i];
    const AerodromeBound& bound = plan.bounds[i];
    std::string how;
    switch (bound.kind) {
      case BoundKind::Area:
        how = "by its area";
        break;
      case BoundKind::Features:
        how = MessageText("by ", Counted(bound.bounding.size(), "runway, taxiway or apron",
                                         "runways, taxiways and aprons"));
        break;
      case BoundKind::Radius:
        how = MessageText("by ", Kilometres(kPointRadiusMetres), " around its point");
        break;
    }
    std::string codes;
    for (const std::optional<std::string>& code : {aerodrome.icao, aerodrome.iata}) {
      if (code && !code->empty()) {
        // The first code present opens the bracket and a later one adds a comma: EDDF and FRA give
        // " (EDDF, FRA)", FRA alone " (FRA)". An absent or empty code leaves no trace.
        codes += MessageText(codes.empty() ? " (" : ", ", scenery::PrintableText(*code));
      }
    }
    if (!codes.empty()) codes += ")";
    const std::string name =
        aerodrome.name.empty() ? std::string("no name") : scenery::PrintableText(aerodrome.name);
    ReportCount(MessageText("Aerodrome ", MapIdText(aerodrome.id), ": "),
                MessageText(name, codes, ", ", how, ": ",
                            Counted(bound.features.size(), "feature", "features")));
  }
}

void ReportDrawing(const MapDrawingReport& report) {
  // The runway lines go out before the warnings, because each warning refers to the line above.
  for (const RunwayReport& runway : report.runways) ReportLine(RunwayLine(runway));
  for (const std::string& warning : report.warnings) {
    ReportWarning(MessageText(warning, "; the runway's width is taken as the line above says"));
  }
  if (report.far > 0) {
    // The farthest distance is rounded to whole hundreds of metres: 123456 becomes 1234.56, then
    // 1235, then 123500, which is 123.5 km.
    ReportWarning(MessageText(
        Counted(report.far, "feature lies", "features lie"), " farther than ",
        Kilometres(kProjectionAccuracyMetres),
        " from the origin, where the projection no longer keeps distances and directions (the "
        "farthest ",
        Kilometres(static_cast<double>(std::llround(report.farthest / 100)) * 100),
        " away): --aerodrome NAME draws one aerodrome, --each-aerodrome DIR each in its own "
        "drawing"));
  }
}

}  // namespace prepdxf
