/*
 * Packs coordinates and failures into the spool's byte records and turns them back into numbers,
 * events and exceptions. A coordinate goes in as a packed plain number or as its text, and a half
 * byte ahead of them all tells the reader which, and how long. Replay decodes one record at a time
 * and hands its end back to the reader, which finds the next one there. Writer and reader must
 * change together, since only the tag and the forms describe the layout.
 */
#include "entity_records.h"

#include <bit>
#include <cstring>

namespace scenery {

namespace record {

namespace {

// Seven bits a byte, the low ones first; a set top bit says more follow.
char* PutNumber(char* out, std::uint64_t value) {
  // 300 becomes 0xAC 0x02: its low seven bits are 44, stored with the top bit set, and 300 >> 7
  // leaves 2.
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

}  // namespace

void CoordinateRecord::Add(const CoordinateNumber& number, std::string_view text) {
  char* out = bytes_ + size_;
  if (number.plain) {
    // With digits 125, one fraction digit and a minus sign, this gives 125 * 32 + 2 + 1 = 4003, 12
    // bits wide, so form 2.
    const std::uint64_t bits = number.digits << 5 | std::uint64_t{number.fractionDigits} << 1 |
                               std::uint64_t{number.negative};
    const std::uint64_t stored = LittleEndian(bits);
    // Writes 8 bytes but keeps only as many as the form says; the next coordinate overwrites the
    // rest.
    std::memcpy(out, &stored, sizeof stored);
    // The | 1 makes a zero take one byte, as form 0 would mean text.
    AddForm(static_cast<unsigned>(std::bit_width(bits | 1) + 7) / 8);
  } else {
    *out = static_cast<char>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
    // Form 0 adds nothing to the size, so the text and its length byte are counted here.
    size_ += 1 + text.size();
    AddForm(0);
  }
}

const char* GetCoordinates(const char* in, int count, double* values) {
  const char* forms = in;
  in += (count + 1) / 2;
  for (int i = 0; i < count; ++i) {
    const unsigned form = static_cast<unsigned char>(forms[i / 2]) >> (4 * (i % 2)) & 15;
    if (form == 0) {
      const auto length = static_cast<unsigned char>(*in);
      values[i] = ConvertCoordinate(std::string_view(in + 1, length)).value;
      in += 1 + length;
      continue;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, in, sizeof bits);
    bits = LittleEndian(bits);
    // Drops the bytes of whatever follows this coordinate. Form 8 has none to drop, and a shift by
    // 64 would be undefined.
    if (form < 8) bits &= (std::uint64_t{1} << (8 * form)) - 1;
    values[i] = PlainCoordinateValue(bits >> 5, static_cast<int>(bits >> 1 & 15), (bits & 1) != 0);
    in += form;
  }
  return in;
}

char* PutProblem(char* out, CoordinateError::Kind kind, std::uint64_t lineNumber,
                 std::string_view text) {
  *out++ = kProblem;
  *out++ = kind == CoordinateError::Kind::InvalidNumber ? 'N' : 'R';
  out = PutNumber(out, lineNumber);
  *out++ = static_cast<char>(static_cast<unsigned char>(text.size()));
  // The length before it is a single byte, so the text may have at most 255.
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace record

void ThrowFailure(const char* in, std::string_view drawingName, const ShortText& spoolName) {
  if (*in == record::kReadFailure) throw FileReadError(drawingName);
  if (*in != record::kProblem) throw FileReadError(spoolName);  // not what was written
  auto kind =
      in[1] == 'N' ? CoordinateError::Kind::InvalidNumber : CoordinateError::Kind::OutOfRange;
  std::uint64_t lineNumber = 0;
  in = record::GetNumber(in + 2, lineNumber);
  auto length = static_cast<unsigned char>(*in);
  throw CoordinateError(kind, drawingName, lineNumber, std::string_view(in + 1, length));
}

void ReplaySegments(EntitySpool& spool, std::size_t stream, std::string_view drawingName,
                    SegmentSink& sink) {
  EntitySpool::Reader reader(spool, stream);
  while (const char* in = reader.Record()) {
    double ends[4];
    if (*in == record::kSegment) {
      in = record::GetCoordinates(in + 1, 4, ends);
    } else if (*in == record::kWholeSegment) {
      in = record::GetWholeCoordinates(in + 1, 4, ends);
    } else {
      // Does not return, so the ends are filled in whenever the sink is called.
      ThrowFailure(in, drawingName, spool.Description());
    }
    sink.OnSegment(ends[0], ends[1], ends[2], ends[3]);
    reader.Advance(in);
  }
}

}  // namespace scenery
