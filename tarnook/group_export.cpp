#include "group_export.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "output_ahead.h"
#include "output_size.h"
#include "polygon_groups.h"
#include "polyline_switch.h"

namespace tarnook {

namespace {

// Below this many bytes of records in the part ahead, starting the second
// thread costs more than the part takes.
constexpr std::uint64_t kSmallestPartAhead = 512 * 1024;
// The share of the records the first thread writes. The second thread
// first counts the bytes of the text before its part, and writes beside
// the first thread's writing into the same file: measured on the generated
// drawings, both end together when the first writes about 0.72 of them.
constexpr double kFirstShare = 0.72;

// Where the groups are cut between the two threads: the first writes the
// groups before `group` and its first `polylines` selected polylines, the
// second all after them.
struct Cut {
  std::size_t group = 0;
  std::uint64_t polylines = 0;
};

// The cut that shares the records' bytes best, when every group replays
// from the one read and the part ahead is large enough to gain by it.
std::optional<Cut> PlanCut(AirportExport& run) {
  if (run.entities == nullptr) return std::nullopt;
  scenery::DrawingEntities::Selection selections[kPolygonGroups.size()];
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < kPolygonGroups.size(); ++i) {
    const auto selection = run.entities->Selected(kAirportEntities, kPolygonGroups[i].layerKey,
                                                  kAirportCoordinates, kAirportCoordinateUse);
    if (!selection) return std::nullopt;
    selections[i] = *selection;
    total += selection->bytes;
  }
  const double target = kFirstShare * static_cast<double>(total);
  double before = 0;
  for (std::size_t i = 0; i < kPolygonGroups.size(); ++i) {
    const auto& [entities, bytes] = selections[i];
    const double after = before + static_cast<double>(bytes);
    if (after <= target || entities == 0) {
      before = after;
      continue;
    }
    // Polylines of a group take about the same bytes each.
    const double share = (target - before) / static_cast<double>(bytes);
    auto polylines = static_cast<std::uint64_t>(share * static_cast<double>(entities));
    if (polylines >= entities) polylines = entities - 1;
    const double ahead =
        static_cast<double>(total) - before -
        static_cast<double>(bytes) * static_cast<double>(polylines) / static_cast<double>(entities);
    if (ahead < static_cast<double>(kSmallestPartAhead)) return std::nullopt;
    return Cut{i, polylines};
  }
  return std::nullopt;
}

PolygonStyle StyleOf(const AirportSettings& settings, const PolygonGroup& group) {
  const ConfigValue& texture = settings.*group.texture;
  return {texture.given, texture.value, (settings.*group.colour).value, group.layerNumber};
}

// Replays the group's polylines to `sink`; every group of a cut replays.
template <typename Sink>
void Replay(AirportExport& run, const PolygonGroup& group, Sink& sink) {
  if (!run.entities->ReplayPolylines(group.layerKey, kAirportCoordinates, sink,
                                     kAirportCoordinateUse)) {
    throw std::logic_error("a group of the part ahead does not replay");
  }
}

// On the second thread: counts the bytes of the text before the cut, as the
// first thread writes it, from where the Airport file stands at the start;
// then writes the rest into `part` from there.
void WritePartAhead(AirportExport& run, const AirportSettings& settings, const Cut& cut,
                    std::uint64_t start, std::uint16_t polygonNumber, scenery::OutputFile& part) {
  scenery::OutputSize before(start);
  for (std::size_t i = 0; i < cut.group; ++i) {
    PolygonWriter<scenery::OutputSize> sizes(before, polygonNumber,
                                             StyleOf(settings, kPolygonGroups[i]));
    Replay(run, kPolygonGroups[i], sizes);
    sizes.FinishScan();
  }
  const PolygonGroup& cutGroup = kPolygonGroups[cut.group];
  PolygonWriter<scenery::OutputSize> sizes(before, polygonNumber, StyleOf(settings, cutGroup));
  PolygonWriter<scenery::OutputFile> writer(part, polygonNumber, StyleOf(settings, cutGroup));
  PolylineSwitch atCut(sizes, writer, cut.polylines, [&] { part.StartPartAt(before.Bytes()); });
  Replay(run, cutGroup, atCut);
  writer.FinishScan();
  for (std::size_t i = cut.group + 1; i < kPolygonGroups.size(); ++i) {
    PolygonWriter<scenery::OutputFile> later(part, polygonNumber,
                                             StyleOf(settings, kPolygonGroups[i]));
    Replay(run, kPolygonGroups[i], later);
    later.FinishScan();
  }
}

}  // namespace

void ExportAllGroups(AirportExport& run, const AirportSettings& settings) {
  const std::optional<Cut> cut = PlanCut(run);
  scenery::OutputAhead ahead;
  // Every group replays from the one read, as the plan found: the part
  // never reads the drawing again nor ends the run.
  const std::uint64_t start = run.airport.Position();
  const std::uint16_t number = run.polygonNumber;
  const bool started = cut && ahead.Start(run.airport, [&run, &settings, &cut, start,
                                                        number](scenery::OutputFile& part) {
    WritePartAhead(run, settings, *cut, start, number, part);
  });
  if (!started) {
    for (const PolygonGroup& group : kPolygonGroups) {
      ExportPolygons(run, StyleOf(settings, group), group.layerKey);
    }
    return;
  }
  for (std::size_t i = 0; i < cut->group; ++i) {
    ExportPolygons(run, StyleOf(settings, kPolygonGroups[i]), kPolygonGroups[i].layerKey);
  }
  const PolygonGroup& cutGroup = kPolygonGroups[cut->group];
  ExportPolygons(run, StyleOf(settings, cutGroup), cutGroup.layerKey, {0, cut->polylines});
  if (ahead.Finish(run.airport)) return;
  ExportPolygons(run, StyleOf(settings, cutGroup), cutGroup.layerKey, {cut->polylines});
  for (std::size_t i = cut->group + 1; i < kPolygonGroups.size(); ++i) {
    ExportPolygons(run, StyleOf(settings, kPolygonGroups[i]), kPolygonGroups[i].layerKey);
  }
}

}  // namespace tarnook
