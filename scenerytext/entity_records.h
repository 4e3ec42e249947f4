// The records of the spool: the events of one scan in the order it raised
// them, each coordinate kept as the drawing wrote it so that its value comes
// back bit for bit, and the failure that ended the scan where it stood.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "coordinate_number.h"
#include "dxf_reader.h"
#include "entity_spool.h"
#include "file_errors.h"

namespace scenery {

namespace record {

enum Tag : char {
  kSegment = 'L',   // four coordinates: x1, y1, x2, y2
  kSelected = 'S',  // a polyline's key matched
  kBegin = 'B',     // its first VERTEX line
  kVertex = 'V',    // two coordinates: x, y
  kEnd = 'E',       // its SEQEND, or the end of the drawing inside it
  kProblem = 'P',   // a coordinate that cannot be written: kind, line number, text
  kReadFailure = 'R',
};

// The most bytes one coordinate takes.
inline constexpr std::size_t kLargestCoordinate = 3 + 255;

// Writes the coordinate at `out` and returns the end: a plain number as its
// digits in a few bytes, any other as its text (what the drawing wrote,
// `text`), converted again when read.
char* PutCoordinate(char* out, const CoordinateNumber& number, std::string_view text);
// A coordinate the drawing did not reach before its end: 0.
char* PutZeroCoordinate(char* out);
const char* GetCoordinate(const char* in, double& value);

// The whole record of the coordinate error that ended a scan; returns its end.
char* PutProblem(char* out, CoordinateError::Kind kind, std::uint64_t lineNumber,
                 std::string_view text);

}  // namespace record

// Raises the events of a stream as its scan raised them, then throws, at its
// place, the CoordinateError or FileReadError that ended that scan, naming
// the drawing `drawingName`.
void ReplayPolylines(EntitySpool& spool, std::size_t stream, std::string_view drawingName,
                     PolylineSink& sink);
void ReplaySegments(EntitySpool& spool, std::size_t stream, std::string_view drawingName,
                    SegmentSink& sink);

}  // namespace scenery
