// One read of the drawing for several scans at once: every request is
// scanned exactly as ScanPolylines or ScanLineEntities would scan it alone,
// and its events, and the failure that would have ended its scan, are stored
// at their place in the spool stream of the same number.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "coordinate_range.h"
#include "dxf_reader.h"
#include "entity_spool.h"
#include "short_text.h"

namespace scenery {

// What a job takes of each coordinate: its value, or only the whole number
// RoundCoordinate makes of it. For the second the records keep that whole
// number alone, and the replay hands it as the value: the job rounds it to
// itself.
enum class CoordinateUse : std::uint8_t { Value, WholeNumber };

struct EntityRequest {
  EntityKind kind = EntityKind::Line;
  ShortText layerKey;
  // Coordinates whose whole-number form lies outside are refused as out of
  // range, as DxfReader::LimitCoordinates makes the scans refuse them.
  CoordinateRange limits = kWholeRange;
  CoordinateUse use = CoordinateUse::Value;
};

// When a second thread reads the second half of the drawing (split_read.h).
struct SplitOptions {
  // Bytes from the reading position to the end of the drawing, at least:
  // below, starting the second thread costs about what it saves.
  std::uint64_t fromBytes = std::uint64_t{16} << 20;
  // Processors the split asks for; 0: the machine's count. Tests split on any.
  unsigned processors = 0;
};

// How the read went: read alone, or with a second thread whose records were
// joined to the first's or dropped (the first thread then read on alone).
enum class SplitOutcome : std::uint8_t { Whole, Joined, Dropped };

// Reads from the drawing's current position to its end (or until every scan
// has ended at a failure). Throws only FileWriteError, for the spool.
SplitOutcome ScanEntitiesOnce(DxfReader& drawing, std::span<const EntityRequest> requests,
                              EntitySpool& spool, const SplitOptions& options = {});

}  // namespace scenery
