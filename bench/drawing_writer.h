// A deterministic synthetic drawing in the fixed layout the reader counts:
// every feature layer and some entities of other layers, written to a size.
#pragma once

#include <cstdint>
#include <cstdio>

namespace bench {

// How many entities of each kind went into a drawing; the scans of the
// feature layers must find exactly these.
struct DrawingCounts {
  std::uint64_t bytes = 0;
  std::uint64_t apronAreas = 0;        // POLYLINE key "4"
  std::uint64_t secondApronAreas = 0;  // POLYLINE key "1"
  std::uint64_t surfaceAreas = 0;      // POLYLINE key "2"
  std::uint64_t areaVertices = 0;      // vertices of the three above
  std::uint64_t taxiDottedLines = 0;   // LINE key "5"
  std::uint64_t nightDottedLines = 0;  // LINE key "7"
  std::uint64_t markingLines = 0;      // LINE key "4"
  std::uint64_t taxiwayLines = 0;      // LINE key "1"
  std::uint64_t roadLines = 0;         // LINE key "3"
  std::uint64_t otherEntities = 0;     // layers "0", "WALLS", "TEXT"
};

// Writes a drawing of about `targetBytes` (never less than the smallest
// complete drawing) to `out`, CR LF line ends. The same seed gives the same
// bytes. False when writing fails.
bool WriteSyntheticDrawing(std::FILE* out, std::uint64_t targetBytes, std::uint64_t seed,
                           DrawingCounts& counts);

}  // namespace bench
