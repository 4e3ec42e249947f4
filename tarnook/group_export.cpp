#include "group_export.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "output_ahead.h"
#include "polygon_groups.h"

namespace tarnook {

namespace {

// Below this many bytes of records, starting the second thread and writing
// its part twice cost more than the part takes.
constexpr std::uint64_t kSmallestPartAhead = 512 * 1024;
// Appending the part ahead costs about this share of writing it.
constexpr double kAppendShare = 0.3;

// The groups from `first` on go ahead; their first polygon has `number`.
struct GroupsAhead {
  std::size_t first = 0;
  std::uint16_t polygonNumber = 1;
};

// The polygon number after `count` more polygons: it goes back to 1 after
// the last.
std::uint16_t NumberAfter(std::uint16_t number, std::uint64_t count) {
  return static_cast<std::uint16_t>((number - 1 + count) % kLastPolygonNumber + 1);
}

// Where the groups are best split between the two threads, from the sizes
// of their records; none when every group replays from the one read but
// there is too little to gain.
std::optional<GroupsAhead> PlanGroupsAhead(AirportExport& run) {
  if (run.entities == nullptr) return std::nullopt;
  std::uint64_t bytes[kPolygonGroups.size()];
  std::uint64_t entities[kPolygonGroups.size()];
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < kPolygonGroups.size(); ++i) {
    const auto selection = run.entities->Selected(kAirportEntities, kPolygonGroups[i].layerKey,
                                                  kAirportCoordinates, kAirportCoordinateUse);
    if (!selection) return std::nullopt;
    bytes[i] = selection->bytes;
    entities[i] = selection->entities;
    total += bytes[i];
  }
  std::optional<GroupsAhead> best;
  double bestTime = 0;
  std::uint64_t before = 0;
  std::uint64_t entitiesBefore = 0;
  for (std::size_t first = 1; first < kPolygonGroups.size(); ++first) {
    before += bytes[first - 1];
    entitiesBefore += entities[first - 1];
    const std::uint64_t after = total - before;
    if (after < kSmallestPartAhead) break;
    const double time =
        static_cast<double>(std::max(before, after)) + kAppendShare * static_cast<double>(after);
    if (!best || time < bestTime) {
      best = GroupsAhead{first, NumberAfter(run.polygonNumber, entitiesBefore)};
      bestTime = time;
    }
  }
  return best;
}

void ExportGroup(AirportExport& run, const AirportSettings& settings, const PolygonGroup& group) {
  const ConfigValue& texture = settings.*group.texture;
  ExportPolygons(run, texture.given, texture.value, group.layerKey, (settings.*group.colour).value,
                 group.layerNumber);
}

}  // namespace

void ExportAllGroups(AirportExport& run, const AirportSettings& settings) {
  std::size_t next = 0;
  const std::optional<GroupsAhead> plan = PlanGroupsAhead(run);
  scenery::OutputAhead ahead;
  // Every group of the part ahead replays from the one read, as the plan
  // found: it never reads the drawing again nor ends the run.
  const bool started =
      plan && ahead.Start(run.airport, [&run, &settings, &plan](scenery::OutputFile& part) {
        AirportExport later{run.dxf, part, run.inputName, plan->polygonNumber, run.entities};
        for (std::size_t i = plan->first; i < kPolygonGroups.size(); ++i) {
          ExportGroup(later, settings, kPolygonGroups[i]);
        }
      });
  const std::size_t firstAhead = started ? plan->first : kPolygonGroups.size();
  for (; next < firstAhead; ++next) ExportGroup(run, settings, kPolygonGroups[next]);
  if (started && ahead.Finish(run.airport)) return;
  for (; next < kPolygonGroups.size(); ++next) ExportGroup(run, settings, kPolygonGroups[next]);
}

}  // namespace tarnook
