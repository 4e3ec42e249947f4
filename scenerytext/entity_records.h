// The records of the spool: the events of one scan in the order it raised
// them, each coordinate kept as the drawing wrote it so that its value comes
// back bit for bit, and the failure that ended the scan where it stood.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "coordinate_number.h"
#include "dxf_reader.h"
#include "entity_spool.h"
#include "file_errors.h"

namespace scenery {

namespace record {

enum Tag : char {
  kSegment = 'L',       // four coordinates: x1, y1, x2, y2
  kWholeSegment = 'l',  // the same as whole numbers
  kSelected = 'S',      // a polyline's key matched
  kBegin = 'B',         // its first VERTEX line
  kVertex = 'V',        // two coordinates: x, y
  kWholeVertex = 'v',   // the same as whole numbers
  kEnd = 'E',           // its SEQEND, or the end of the drawing inside it
  kProblem = 'P',       // a coordinate that cannot be written: kind, line number, text
  kReadFailure = 'R',
};

// A vertex and a segment record: the tag, a half byte per coordinate giving
// its form, then the coordinates. Form 1 to 7 is a plain number in that many
// bytes (its digits, fraction digits and sign, the lowest byte first); form
// 0 the text of any other number after its length byte, converted again
// when read. The whole-number records, of a request that takes only the
// whole numbers, keep each in 4 bytes, the lowest first. A record is written
// and read 8 bytes at a time: the spool's chunks have room for that past
// their last record.
inline constexpr std::size_t kLargestCoordinate = 1 + 255;
inline constexpr std::size_t kWholeBytes = 4;

inline std::uint64_t LittleEndian(std::uint64_t bits) {
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i, bits >>= 8) swapped = swapped << 8 | (bits & 0xff);
    return swapped;
  }
  return bits;
}

inline void PutWhole(char* out, std::int32_t whole) {
  const std::uint64_t stored = LittleEndian(static_cast<std::uint32_t>(whole));
  std::memcpy(out, &stored, sizeof stored);
}

inline std::int32_t GetWhole(const char* in) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, in, sizeof bits);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(bits)));
}

// A whole-number record of a vertex at `out`, with 8 bytes writable past its
// end; returns its end.
inline constexpr std::size_t kWholeVertexBytes = 1 + 2 * kWholeBytes;
inline char* PutWholeVertex(char* out, std::int32_t x, std::int32_t y) {
  out[0] = kWholeVertex;
  PutWhole(out + 1, x);
  PutWhole(out + 1 + kWholeBytes, y);
  return out + kWholeVertexBytes;
}

class CoordinateRecord {
 public:
  void Start(char tag, int coordinates) {
    bytes_[0] = tag;
    formBytes_ = static_cast<std::size_t>(coordinates + 1) / 2;
    std::memset(bytes_ + 1, 0, formBytes_);
    size_ = 1 + formBytes_;
    count_ = 0;
  }
  void Add(const CoordinateNumber& number, std::string_view text);
  // The whole-number records, which have no forms.
  void StartWhole(char tag) { Start(tag, 0); }
  void AddWhole(std::int32_t whole) {
    PutWhole(bytes_ + size_, whole);
    size_ += kWholeBytes;
    ++count_;
  }
  // A coordinate the drawing did not reach before its end: 0.
  void AddZero() { Add(CoordinateNumber{NumberText::Valid, 0, true, false, 0, 0}, {}); }
  int Count() const { return count_; }
  const char* Data() const { return bytes_; }
  std::size_t Size() const { return size_; }

 private:
  void AddForm(unsigned form) {
    size_ += form;
    char& forms = bytes_[1 + count_ / 2];
    forms =
        static_cast<char>(static_cast<unsigned char>(forms) | form << (count_ % 2 == 0 ? 0 : 4));
    ++count_;
  }

  char bytes_[1 + 2 + 4 * kLargestCoordinate + 8];
  std::size_t formBytes_ = 0;
  std::size_t size_ = 0;
  int count_ = 0;
};

// Reads `count` coordinates of a record from its form bytes on; returns the
// record's end.
const char* GetCoordinates(const char* in, int count, double* values);
// The same of a whole-number record, from its first coordinate on.
inline const char* GetWholeCoordinates(const char* in, int count, double* values) {
  for (int i = 0; i < count; ++i, in += kWholeBytes) values[i] = GetWhole(in);
  return in;
}

// The whole record of the coordinate error that ended a scan; returns its end.
char* PutProblem(char* out, CoordinateError::Kind kind, std::uint64_t lineNumber,
                 std::string_view text);

}  // namespace record

// Throws the failure that ended a scan, from its record at `in`, naming the
// drawing `drawingName`; a record that is no failure is a spool that does
// not hold what was written.
[[noreturn]] void ThrowFailure(const char* in, std::string_view drawingName,
                               const ShortText& spoolName);

// Raises the events of a stream as its scan raised them, then throws, at its
// place, the CoordinateError or FileReadError that ended that scan, naming
// the drawing `drawingName`. A polyline replay may stop before the selected
// polyline numbered `polylines` (from 0): the events before it are raised,
// and nothing after. In line for a sink of a final class: its calls then
// cost nothing more than its own work, however many vertices.
inline constexpr std::uint64_t kEveryPolyline = ~std::uint64_t{0};
template <typename Sink>
void ReplayPolylines(EntitySpool& spool, std::size_t stream, std::string_view drawingName,
                     Sink& sink, std::uint64_t polylines = kEveryPolyline) {
  EntitySpool::Reader reader(spool, stream);
  std::uint64_t selected = 0;
  while (const char* in = reader.Record()) {
    switch (*in++) {
      case record::kSelected:
        if (selected++ == polylines) return;
        sink.OnPolylineSelected();
        break;
      case record::kBegin:
        sink.OnPolylineBegin();
        break;
      case record::kVertex: {
        double point[2];
        in = record::GetCoordinates(in, 2, point);
        sink.OnVertex(point[0], point[1]);
        break;
      }
      case record::kWholeVertex:
        sink.OnWholeVertex(record::GetWhole(in), record::GetWhole(in + record::kWholeBytes));
        in += 2 * record::kWholeBytes;
        break;
      case record::kEnd:
        sink.OnPolylineEnd();
        break;
      default:
        ThrowFailure(in - 1, drawingName, spool.Description());
    }
    reader.Advance(in);
  }
}
void ReplaySegments(EntitySpool& spool, std::size_t stream, std::string_view drawingName,
                    SegmentSink& sink);

}  // namespace scenery
