// DrawingEntities: the entities every job of a run selects, read from the
// drawing once, at the first job that asks, and replayed to each job in the
// order of the drawing. A job meets the failure its own scan of the drawing
// would have met, at the same place; a drawing that changes or goes away
// after that read no longer matters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_reader.h"
#include "entity_records.h"
#include "entity_scan.h"
#include "entity_spool.h"

namespace scenery {

class DrawingEntities {
 public:
  // `drawing` is open at its first line; the spool goes beside the file
  // named `spoolBeside` (the run's first output).
  DrawingEntities(DxfReader& drawing, std::string_view spoolBeside);
  ~DrawingEntities();

  // Before the first replay: the entities a scan of `kind` for `layerKey`
  // selects, refusing coordinates outside `limits`, for a job that takes of
  // each coordinate what `use` says. Asking twice for the same is asking
  // once; a request of the values serves the whole numbers too.
  void Request(EntityKind kind, std::string_view layerKey, CoordinateRange limits = kWholeRange,
               CoordinateUse use = CoordinateUse::Value);

  // The events of a requested scan, then the failure that ended it; false,
  // with nothing raised, for a scan that was not requested before the first
  // replay. The first replay reads the drawing for every request.
  // A polyline replay may stop before the selected polyline numbered
  // `polylines` (from 0).
  template <typename Sink>
  bool ReplayPolylines(std::string_view layerKey, CoordinateRange limits, Sink& sink,
                       CoordinateUse use = CoordinateUse::Value,
                       std::uint64_t polylines = kEveryPolyline) {
    const std::optional<std::size_t> request = Find(EntityKind::Polyline, layerKey, limits, use);
    if (!request) return false;
    scenery::ReplayPolylines(Spool(), *request, drawing_.FileName(), sink, polylines);
    return true;
  }
  bool ReplaySegments(std::string_view layerKey, CoordinateRange limits, SegmentSink& sink,
                      CoordinateUse use = CoordinateUse::Value);

  // What a requested scan selected: the entities whose key matched before
  // anything ended it, and about how many bytes their records take. The
  // drawing is read here when no replay has read it yet; none for a scan
  // that was not requested. Once the drawing is read, the replays and this
  // may run on several threads at once.
  struct Selection {
    std::uint64_t entities = 0;
    std::uint64_t bytes = 0;
  };
  std::optional<Selection> Selected(EntityKind kind, std::string_view layerKey,
                                    CoordinateRange limits,
                                    CoordinateUse use = CoordinateUse::Value);

 private:
  // The request's number, or none.
  std::optional<std::size_t> Find(EntityKind kind, std::string_view layerKey,
                                  CoordinateRange limits, CoordinateUse use) const;
  EntitySpool& Spool();

  DxfReader& drawing_;
  std::string spoolBeside_;
  std::vector<EntityRequest> requests_;
  std::unique_ptr<EntitySpool> spool_;
};

}  // namespace scenery
