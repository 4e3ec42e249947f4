// The single read for jobs that take only whole numbers, against the
// requests' own scans, shared by the fuzz target and the tests: each
// replayed stream must give the events of the scan with every coordinate
// rounded, and end in the same failure.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "coordinate_number.h"
#include "single_read_compare.h"

namespace fuzzing {

// The events with each coordinate as the whole number a job writes of it.
FUZZ_UNTRACED inline ScanEvents Rounded(ScanEvents events) {
  for (ScanEvent& event : events) {
    if (event.kind != ScanEvent::Vertex && event.kind != ScanEvent::Segment) continue;
    for (double& value : event.values) value = scenery::RoundCoordinate(value);
  }
  return events;
}

// Empty when one read of the drawing open in `reader` for `requests`, each
// taking whole numbers only, gives every request its own scan's events
// rounded; otherwise what differed. The read splits as `split` says.
FUZZ_UNTRACED inline std::string CompareWholeNumbers(
    scenery::DxfReader& reader, std::span<const scenery::EntityRequest> requests,
    std::string_view spoolBeside, std::size_t chunkBytes, const scenery::SplitOptions& split = {}) {
  std::vector<scenery::EntityRequest> whole(requests.begin(), requests.end());
  for (scenery::EntityRequest& request : whole) request.use = scenery::CoordinateUse::WholeNumber;
  if (!scenery::RewindDxf(reader)) return "the drawing cannot be reopened";
  scenery::EntitySpool spool(spoolBeside, whole.size(), chunkBytes);
  scenery::ScanEntitiesOnce(reader, whole, spool, split);
  const std::string drawingName(reader.FileName());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const std::string which = " for whole-number request " + std::to_string(i);
    ScanEvents replayed;
    std::string problem = Replay(spool, i, whole[i], drawingName, replayed);
    if (!problem.empty()) return problem + which;
    ScanEvents model;
    problem = ModelScan(reader, whole[i], model);
    if (!problem.empty()) return "the model scan: " + problem + which;
    if (replayed != Rounded(model)) return "the replayed events differ from the scan's" + which;
  }
  return {};
}

}  // namespace fuzzing
