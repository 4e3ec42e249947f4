#include "entity_records.h"

#include <cstring>

namespace scenery {

namespace record {

namespace {

// Seven bits a byte, the low ones first; a set top bit says more follow.
char* PutNumber(char* out, std::uint64_t value) {
  while (value >= 0x80) {
    *out++ = static_cast<char>((value & 0x7f) | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<char>(value);
  return out;
}

const char* GetNumber(const char* in, std::uint64_t& value) {
  value = 0;
  for (int shift = 0;; shift += 7) {
    auto byte = static_cast<unsigned char>(*in++);
    value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return in;
  }
}

// The first number of a coordinate: for a plain one its digits, fraction
// digits and sign with the lowest bit clear; otherwise its text's length with
// the lowest bit set, the text following.
constexpr std::uint64_t kTextForm = 1;

}  // namespace

char* PutCoordinate(char* out, const CoordinateNumber& number, std::string_view text) {
  if (number.plain) {
    return PutNumber(out, number.digits << 6 | std::uint64_t{number.fractionDigits} << 2 |
                              std::uint64_t{number.negative} << 1);
  }
  out = PutNumber(out, text.size() << 1 | kTextForm);
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* PutZeroCoordinate(char* out) {
  return PutNumber(out, 0);
}

const char* GetCoordinate(const char* in, double& value) {
  std::uint64_t first = 0;
  in = GetNumber(in, first);
  if ((first & kTextForm) == 0) {
    value = PlainCoordinateValue(first >> 6, static_cast<int>((first >> 2) & 15),
                                 ((first >> 1) & 1) != 0);
    return in;
  }
  const std::size_t length = static_cast<std::size_t>(first >> 1);
  value = ConvertCoordinate(std::string_view(in, length)).value;
  return in + length;
}

char* PutProblem(char* out, CoordinateError::Kind kind, std::uint64_t lineNumber,
                 std::string_view text) {
  *out++ = kProblem;
  *out++ = kind == CoordinateError::Kind::InvalidNumber ? 'N' : 'R';
  out = PutNumber(out, lineNumber);
  *out++ = static_cast<char>(static_cast<unsigned char>(text.size()));
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace record

namespace {

// Throws the failure that ended the scan, from the record at `in`; returns
// for a record that is no failure.
[[noreturn]] void ThrowIfFailure(const char* in, std::string_view drawingName,
                                 const ShortText& spoolName) {
  if (*in == record::kReadFailure) throw FileReadError(drawingName);
  if (*in != record::kProblem) throw FileReadError(spoolName);  // not what was written
  auto kind =
      in[1] == 'N' ? CoordinateError::Kind::InvalidNumber : CoordinateError::Kind::OutOfRange;
  std::uint64_t lineNumber = 0;
  in = record::GetNumber(in + 2, lineNumber);
  auto length = static_cast<unsigned char>(*in);
  throw CoordinateError(kind, drawingName, lineNumber, std::string_view(in + 1, length));
}

}  // namespace

void ReplayPolylines(EntitySpool& spool, std::size_t stream, std::string_view drawingName,
                     PolylineSink& sink) {
  EntitySpool::Reader reader(spool, stream);
  while (const char* in = reader.Record()) {
    switch (*in++) {
      case record::kSelected:
        sink.OnPolylineSelected();
        break;
      case record::kBegin:
        sink.OnPolylineBegin();
        break;
      case record::kVertex: {
        double x = 0;
        double y = 0;
        in = record::GetCoordinate(record::GetCoordinate(in, x), y);
        sink.OnVertex(x, y);
        break;
      }
      case record::kEnd:
        sink.OnPolylineEnd();
        break;
      default:
        ThrowIfFailure(in - 1, drawingName, spool.Description());
    }
    reader.Advance(in);
  }
}

void ReplaySegments(EntitySpool& spool, std::size_t stream, std::string_view drawingName,
                    SegmentSink& sink) {
  EntitySpool::Reader reader(spool, stream);
  while (const char* in = reader.Record()) {
    if (*in != record::kSegment) ThrowIfFailure(in, drawingName, spool.Description());
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    in = record::GetCoordinate(in + 1, x1);
    in = record::GetCoordinate(in, y1);
    in = record::GetCoordinate(in, x2);
    in = record::GetCoordinate(in, y2);
    sink.OnSegment(x1, y1, x2, y2);
    reader.Advance(in);
  }
}

}  // namespace scenery
