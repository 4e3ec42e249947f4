// The single read of the drawing against its models, shared by the fuzz
// targets and the tests: every request's replayed events and ending failure
// must be exactly those of the request's own scan of the drawing (the scans
// the programs made before, one per job, kept as the model) and, for a
// request without column limits, those of the plain line-by-line reference.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_reader.h"
#include "entity_records.h"
#include "entity_scan.h"
#include "entity_spool.h"
#include "file_errors.h"
#include "plain_scan.h"
#include "scan_compare.h"
#include "untraced.h"

namespace fuzzing {

// The requests of a runvane run (its eight layers, each limited to its
// narrowest coordinate column) and of a tarnook run.
inline std::vector<scenery::EntityRequest> TranslatorRequests() {
  using scenery::EntityKind;
  auto request = [](EntityKind kind, std::string_view key, scenery::CoordinateRange limits) {
    scenery::EntityRequest r;
    r.kind = kind;
    r.layerKey = key;
    r.limits = limits;
    return r;
  };
  const scenery::CoordinateRange ten = scenery::ColumnRange(10);
  const scenery::CoordinateRange nine = scenery::ColumnRange(9);
  return {request(EntityKind::Polyline, "4", ten),
          request(EntityKind::Polyline, "1", ten),
          request(EntityKind::Polyline, "2", ten),
          request(EntityKind::Line, "5", nine),
          request(EntityKind::Line, "7", nine),
          request(EntityKind::Line, "4", ten),
          request(EntityKind::Line, "1", ten),
          request(EntityKind::Line, "3", ten),
          request(EntityKind::Polyline, "4", scenery::kWholeRange),
          request(EntityKind::Polyline, "1", scenery::kWholeRange),
          request(EntityKind::Polyline, "2", scenery::kWholeRange)};
}

// The events a scan raised and, as the last event, the failure that ended it.
FUZZ_UNTRACED inline ScanEvents RecordFailure(ScanEvents events,
                                              const scenery::CoordinateError& error) {
  ScanEvent event(error.kind == scenery::CoordinateError::Kind::InvalidNumber
                      ? ScanEvent::InvalidNumber
                      : ScanEvent::OutOfRange);
  event.lineNumber = error.lineNumber;
  event.text = std::string(error.text.view());
  events.push_back(event);
  return events;
}

// The request's own scan, as each job made it: the drawing rewound, the
// limits set, the scan run to its end or to its failure.
FUZZ_UNTRACED inline std::string ModelScan(scenery::DxfReader& reader,
                                           const scenery::EntityRequest& request,
                                           ScanEvents& events) {
  if (!scenery::RewindDxf(reader)) return "the drawing cannot be reopened";
  reader.LimitCoordinates(request.limits);
  RecordingSink sink(events);
  try {
    if (request.kind == scenery::EntityKind::Polyline) {
      scenery::ScanPolylines(reader, request.layerKey, sink);
    } else {
      scenery::ScanLineEntities(reader, request.layerKey, sink);
    }
  } catch (const scenery::CoordinateError& error) {
    events = RecordFailure(events, error);
  }
  reader.LimitCoordinates(scenery::kWholeRange);
  return sink.Problem();
}

FUZZ_UNTRACED inline std::string Replay(scenery::EntitySpool& spool, std::size_t stream,
                                        const scenery::EntityRequest& request,
                                        std::string_view drawingName, ScanEvents& events) {
  RecordingSink sink(events);
  try {
    if (request.kind == scenery::EntityKind::Polyline) {
      scenery::ReplayPolylines(spool, stream, drawingName, sink);
    } else {
      scenery::ReplaySegments(spool, stream, drawingName, sink);
    }
  } catch (const scenery::CoordinateError& error) {
    if (error.fileName != drawingName) return "a replayed failure names another file";
    events = RecordFailure(events, error);
  }
  return sink.Problem();
}

// Empty when one read of `bytes`, opened in `reader`, gives every request
// what its own scan gives; otherwise what differed. The spool, beside
// `spoolBeside`, has chunks of `chunkBytes`, so that small drawings fill some.
// The read splits as `split` says, and tells how in `outcome`.
FUZZ_UNTRACED inline std::string CompareSingleRead(scenery::DxfReader& reader,
                                                   std::string_view bytes,
                                                   std::span<const scenery::EntityRequest> requests,
                                                   std::string_view spoolBeside,
                                                   std::size_t chunkBytes,
                                                   const scenery::SplitOptions& split = {},
                                                   scenery::SplitOutcome* outcome = nullptr) {
  if (!scenery::RewindDxf(reader)) return "the drawing cannot be reopened";
  scenery::EntitySpool spool(spoolBeside, requests.size(), chunkBytes);
  const scenery::SplitOutcome how = scenery::ScanEntitiesOnce(reader, requests, spool, split);
  if (outcome != nullptr) *outcome = how;
  const std::string drawingName(reader.FileName());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const std::string which = " for request " + std::to_string(i);
    ScanEvents replayed;
    std::string problem = Replay(spool, i, requests[i], drawingName, replayed);
    if (!problem.empty()) return problem + which;
    // A replay leaves the stream as it was.
    ScanEvents again;
    (void)Replay(spool, i, requests[i], drawingName, again);
    if (again != replayed) return "a second replay differs from the first" + which;
    ScanEvents model;
    problem = ModelScan(reader, requests[i], model);
    if (!problem.empty()) return "the model scan: " + problem + which;
    if (replayed != model) return "the replayed events differ from the scan's" + which;
    if (requests[i].limits != scenery::kWholeRange) continue;
    ScanEvents plain;
    PlainScan reference(bytes, plain);
    reference.Run(requests[i].kind == scenery::EntityKind::Polyline, requests[i].layerKey);
    if (replayed != plain) return "the replayed events differ from the plain scan's" + which;
  }
  return {};
}

}  // namespace fuzzing
