/*
 * Draws the chosen map features into a sink and reports what each table row and each runway came
 * to. DrawMap first projects everything, since runway lines can only be judged once all runway
 * areas and all ways of a runway are known. It then groups the ways, settles one width for each
 * runway, and only after that writes the features in their order. Each feature goes through a
 * RowKindSink, which fits the output to the row's kind. RunwayLine later words a runway's report.
 */
#include "map/map_drawing.h"

#include <ogr_geometry.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/tag_numbers.h"
#include "map/feature_class.h"
#include "map/runway_buffer.h"
#include "message_text.h"
#include "printable_text.h"
#include "shapes/layer_tally.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

// Writes what the walk finds in the kind its row asks for: an area as its
// outline (the closing segment included) where lines are wanted, and an open
// line nowhere where only areas are.
class RowKindSink : public DrawingSink {
 public:
  RowKindSink(DrawingSink& next, ForcedKind kind) : next_(next), kind_(kind) {}

  void OnArea(std::string_view layer, std::span<const Point> ring, bool hole) override {
    if (kind_ != ForcedKind::Lines) {
      next_.OnArea(layer, ring, hole);
      return;
    }
    // The ring comes without its closing point, so the first is repeated to close the outline; the
    // ring must not be empty. A hole becomes an outline like any other.
    std::vector<Point> outline(ring.begin(), ring.end());
    outline.push_back(ring.front());
    next_.OnOpenLine(layer, outline);
  }
  void OnOpenLine(std::string_view layer, std::span<const Point> line) override {
    if (kind_ == ForcedKind::Areas) {
      next_.OnSkipped(layer, SkipKind::OpenOnAreaLayer);
      return;
    }
    next_.OnOpenLine(layer, line);
  }
  void OnSkipped(std::string_view layer, SkipKind kind) override { next_.OnSkipped(layer, kind); }
  void OnUnclosedRing(std::string_view layer) override { next_.OnUnclosedRing(layer); }

 private:
  DrawingSink& next_;
  ForcedKind kind_;
};

// Each line of `geometry` widened to `width`, handed on as areas.
void WalkWidened(const OGRGeometry& geometry, double width, std::string_view layer,
                 const WalkOptions& options, DrawingSink& sink) {
  OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
  if (type == wkbMultiLineString) {
    // Each part is widened by itself, so the parts of a multi-line become separate areas.
    for (const OGRGeometry* part : *geometry.toMultiLineString()) {
      WalkWidened(*part, width, layer, options, sink);
    }
    return;
  }
  std::unique_ptr<OGRPolygon> area;
  if (type == wkbLineString) area = WidenLine(*geometry.toLineString(), width);
  // A geometry that is not a line, or a line WidenLine makes no area of, is counted as skipped
  // instead of vanishing silently.
  if (!area) {
    sink.OnSkipped(layer, SkipKind::Degenerate);
    return;
  }
  WalkGeometry(*area, layer, options, sink);
}

double LengthOf(const OGRGeometry& geometry) {
  switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbLineString:
      return geometry.toLineString()->get_Length();
    case wkbMultiLineString:
      return geometry.toMultiLineString()->get_Length();
    default:
      return 0;
  }
}

// The farthest point of a geometry from the origin, in metres.
double Farthest(const OGRGeometry& geometry) {
  // Vertices are enough, because the farthest point of a straight segment from the origin is one
  // of its ends. The result is in the geometry's own units; the caller scales it to metres. A
  // geometry of a type not handled here, such as a point, gives 0.
  double farthest = 0;
  OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
  if (type == wkbLineString || type == wkbLinearRing) {
    const OGRSimpleCurve& curve = *geometry.toSimpleCurve();
    for (int i = 0; i < curve.getNumPoints(); ++i) {
      farthest = std::max(farthest, std::hypot(curve.getX(i), curve.getY(i)));
    }
  } else if (type == wkbPolygon) {
    for (const OGRLinearRing* ring : *geometry.toPolygon()) {
      farthest = std::max(farthest, Farthest(*ring));
    }
  } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
    for (const OGRGeometry* part : *geometry.toGeometryCollection()) {
      farthest = std::max(farthest, Farthest(*part));
    }
  }
  return farthest;
}

bool IsRunwayArea(const TagRow& row) {
  return row.shape == FeatureClass::Area && row.value == "runway" &&
         (row.key == "aeroway" || row.key == "area:aeroway");
}

std::string IdText(const MapId& id) {
  switch (id.kind) {
    case 'n':
      return scenery::MessageText("node ", std::to_string(id.number));
    case 'w':
      return scenery::MessageText("way ", std::to_string(id.number));
    case 'r':
      return scenery::MessageText("relation ", std::to_string(id.number));
    default:
      return scenery::MessageText("feature ", std::to_string(id.number));
  }
}

std::string_view ProblemWords(MeasureProblem problem) {
  return problem == MeasureProblem::OutOfBounds ? "beyond what a runway is wide (3 to 300 metres)"
                                                : "no width in metres or feet";
}

// A feature's index in the store with its own copy of the geometry. The entry stays when
// projection fails, so positions in `projected` keep matching `features` and `owners`.
struct Projected {
  std::uint32_t feature;
  std::unique_ptr<OGRGeometry> geometry;  // null when it could not be projected
};

}  // namespace

MapDrawingReport DrawMap(const MapRead& read, std::span<const std::uint32_t> features,
                         std::span<const std::size_t> owners, const MapDrawingSettings& settings,
                         DrawingSink& sink, LayerTally& layers) {
  // Each feature's `row` indexes this table, so it must be set and be the table the features were
  // read with.
  const std::vector<TagRow>& rows = *settings.rows;
  MapDrawingReport report;
  report.rows.assign(rows.size(), RowWritten{});
  std::vector<Projected> projected;
  projected.reserve(features.size());
  for (std::uint32_t index : features) {
    const StoredFeature& feature = read.features.Feature(index);
    std::unique_ptr<OGRGeometry> geometry = read.features.Geometry(index);
    // Without a `project` function the geometry is used as it was read.
    if (settings.project && !settings.project(feature.layer, *geometry)) geometry.reset();
    projected.push_back(Projected{index, std::move(geometry)});
  }
  // The runway areas of the drawing, which pave the lines on them.
  auto areas = std::make_unique<OGRMultiPolygon>();
  for (const Projected& p : projected) {
    if (p.geometry && IsRunwayArea(rows[read.features.Feature(p.feature).row])) {
      const OGRwkbGeometryType type = wkbFlatten(p.geometry->getGeometryType());
      if (type == wkbPolygon) areas->addGeometry(p.geometry.get());
      if (type == wkbMultiPolygon) {
        for (const OGRPolygon* part : *p.geometry->toMultiPolygon()) areas->addGeometry(part);
      }
    }
  }
  std::unique_ptr<OGRGeometry> paved;
  // Merging the areas makes ground where two of them overlap count once when a line is measured
  // against it. `paved` stays null when there are no runway areas.
  if (!areas->IsEmpty()) paved.reset(areas->UnionCascaded());
  // The runway lines, grouped into runways by their ref.
  std::vector<std::size_t> runwayLines;  // into `projected`
  std::vector<RunwayWay> ways;
  std::vector<bool> onArea;
  // Fills `runwayLines`, `ways` and `onArea` side by side: entry w of each is the same way. Later
  // steps rely on this.
  for (std::size_t i = 0; i < projected.size(); ++i) {
    const Projected& p = projected[i];
    const StoredFeature& feature = read.features.Feature(p.feature);
    if (!p.geometry || !rows[feature.row].bufferByWidth ||
        ClassOf(*p.geometry) != FeatureClass::Line) {
      continue;
    }
    runwayLines.push_back(i);
    std::optional<std::string_view> ref = read.features.Text(feature.ref);
    // The length is turned into metres here. With no owners given, all ways belong to owner 0 and
    // are grouped by ref across the whole drawing.
    ways.push_back(RunwayWay{ref ? std::optional<std::string>(*ref) : std::nullopt,
                             LengthOf(*p.geometry) * settings.walk.scale,
                             owners.empty() ? 0 : owners[i]});
    bool lies = false;
    // A way without length must not get to the test below, where 0 >= 0 would count it as paved.
    if (paved && ways.back().length > 0) {
      std::unique_ptr<OGRGeometry> common(paved->Intersection(p.geometry.get()));
      // Half the length is enough: of a 1200 m way, 600 m on the areas makes it lie there, 599 m
      // does not.
      lies = common && LengthOf(*common) * settings.walk.scale >= ways.back().length / 2;
    }
    onArea.push_back(lies);
  }
  const std::vector<std::size_t> runwayOf = GroupRunwayWays(ways);
  std::vector<std::optional<double>> tagWidths;
  for (std::size_t w = 0; w < runwayLines.size(); ++w) {
    const StoredFeature& feature = read.features.Feature(projected[runwayLines[w]].feature);
    // Relies on runways being numbered in order of first appearance, so a new number equals the
    // count so far. For {0, 1, 0} the first two ways each open a runway and the third joins runway
    // 0.
    if (runwayOf[w] == report.runways.size()) {
      RunwayReport runway;
      std::optional<std::string_view> ref = read.features.Text(feature.ref);
      runway.label = ref && !ref->empty() ? scenery::PrintableText(*ref) : IdText(feature.id);
      report.runways.push_back(runway);
      tagWidths.emplace_back();
    }
    RunwayReport& runway = report.runways[runwayOf[w]];
    ++runway.ways;
    runway.length += ways[w].length;
    if (onArea[w]) ++runway.onArea;
    if (std::optional<std::string_view> width = read.features.Text(feature.width)) {
      const TagMeasure measure = ParseMeasure(*width, kRunwayWidthBounds);
      if (measure.problem == MeasureProblem::None) {
        // The first readable width among a runway's ways holds for the whole runway; later ones
        // are ignored, though unreadable ones still give a warning.
        if (!tagWidths[runwayOf[w]]) tagWidths[runwayOf[w]] = measure.metres;
      } else {
        report.warnings.push_back(scenery::MessageText(
            "the width tag \"", scenery::PrintableText(*width), "\" of runway ", runway.label,
            runway.label == IdText(feature.id)
                ? ""
                : scenery::MessageText(" (", IdText(feature.id), ")"),
            " is ", ProblemWords(measure.problem)));
      }
    }
  }
  // Has to wait until all ways are summed, because the choice takes the whole length: ways of 900
  // m and 700 m are judged as 1600 m.
  for (std::size_t r = 0; r < report.runways.size(); ++r) {
    report.runways[r].width =
        ChooseRunwayWidth(tagWidths[r], settings.runwayWidth, report.runways[r].length);
  }
  // The drawing, in the order the features were read.
  std::size_t nextRunway = 0;
  // `runwayLines` rises in step with i, so one cursor, `nextRunway`, is enough to tell whether
  // this feature is a runway line.
  for (std::size_t i = 0; i < projected.size(); ++i) {
    const Projected& p = projected[i];
    const TagRow& row = rows[read.features.Feature(p.feature).row];
    const std::string_view key = row.layerKey.view();
    RowWritten& written = report.rows[read.features.Feature(p.feature).row];
    // Counted before any skip, so a row's features include those that could not be projected or
    // that lie on a runway area.
    ++written.features;
    if (!p.geometry) {
      sink.OnSkipped(key, SkipKind::Unprojectable);
      continue;
    }
    if (settings.project) {
      const double farthest = Farthest(*p.geometry) * settings.walk.scale;
      // A feature this far out is still drawn; it only adds to the report.
      if (farthest > kProjectionAccuracyMetres) {
        ++report.far;
        report.farthest = std::max(report.farthest, farthest);
      }
    }
    const OutputLayer& output = layers.For(key);
    // The layer's counts before and after the walk give this feature's share, which is credited to
    // its row. `output` must therefore be the very entry that drawing counts into.
    const std::uint64_t areasBefore = output.areas;
    const std::uint64_t linesBefore = output.lines;
    RowKindSink kinds(sink, ResolvedKind(row));
    if (nextRunway < runwayLines.size() && runwayLines[nextRunway] == i) {
      const std::size_t w = nextRunway++;
      // A way on a runway area is not drawn, since the area already paves it, but the cursor has
      // moved past it all the same.
      if (!onArea[w]) {
        // The width is in metres, the geometry in drawing units.
        WalkWidened(*p.geometry, report.runways[runwayOf[w]].width.metres / settings.walk.scale,
                    key, settings.walk, kinds);
      }
    } else {
      WalkGeometry(*p.geometry, key, settings.walk, kinds);
    }
    written.areas += output.areas - areasBefore;
    written.lines += output.lines - linesBefore;
  }
  return report;
}

std::string RunwayLine(const RunwayReport& runway) {
  std::string text = scenery::MessageText(
      "Runway ", runway.label,
      runway.ways > 1 ? scenery::MessageText(" (", std::to_string(runway.ways), " ways)") : "",
      ": ", scenery::WideIntToText(static_cast<std::int64_t>(std::llround(runway.length))).view(),
      " m long");
  // When every way lies on an area, the chosen width was never drawn, so it is not mentioned.
  if (runway.onArea == runway.ways) {
    return text + ", paved as its runway area";
  }
  text += scenery::MessageText(", ", MetresText(runway.width.metres).view(), " m wide (");
  switch (runway.width.source) {
    case WidthSource::Tag:
      text += "its width tag)";
      break;
    case WidthSource::Option:
      text += "--runway-width)";
      break;
    case WidthSource::Length: {
      const LengthClass& lengthClass = ClassOfLength(runway.length);
      // The class for the longest runways has no upper limit, so its text takes the limit of the
      // class before it, the last but one in the table. The table thus needs at least two classes,
      // with the open one last.
      text += lengthClass.below > 0
                  ? scenery::MessageText("by its length, under ",
                                         MetresText(lengthClass.below).view(), " m)")
                  : scenery::MessageText(
                        "by its length, ",
                        MetresText(kRunwayLengthClasses[std::size(kRunwayLengthClasses) - 2].below)
                            .view(),
                        " m or more)");
      break;
    }
  }
  // Reached only when some ways are widened and others are not: with 1 of 3 on the area, the width
  // given above holds for the other two.
  if (runway.onArea > 0) {
    text += scenery::MessageText("; ", std::to_string(runway.onArea),
                                 " of its ways lie on its runway area, which paves them");
  }
  return text;
}

}  // namespace prepdxf
