// DrawingEntities: the entities every job of a run selects, read from the
// drawing once, at the first job that asks, and replayed to each job in the
// order of the drawing. A job meets the failure its own scan of the drawing
// would have met, at the same place; a drawing that changes or goes away
// after that read no longer matters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_reader.h"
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
  // selects; the number names them in the replays.
  std::size_t Request(EntityKind kind, std::string_view layerKey,
                      CoordinateRange limits = kWholeRange);

  // The events of the request's scan, then the failure that ended it. The
  // first replay reads the drawing for every request.
  void ReplayPolylines(std::size_t request, PolylineSink& sink);
  void ReplaySegments(std::size_t request, SegmentSink& sink);

 private:
  EntitySpool& Spool();

  DxfReader& drawing_;
  std::string spoolBeside_;
  std::vector<EntityRequest> requests_;
  std::unique_ptr<EntitySpool> spool_;
};

}  // namespace scenery
