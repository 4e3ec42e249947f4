// Writes the synthetic benchmark drawing: a short HEADER section, then an
// ENTITIES section of randomly mixed entities until the wanted size is reached.
#include "drawing_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace bench {

namespace {

// splitmix64: small, fast, and the same sequence on every platform, which the
// standard distributions do not promise.
class Random {
 public:
  // Any seed will do, 0 included, because the state is stepped and mixed before a value comes out.
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // Adding an odd constant walks the state through all 2^64 values before it repeats. The shifts
    // and multiplications below only scramble a copy, so the stored state stays a plain counter.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number in [low, high].
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    // The span counts both ends: Between(0, 99) has span 100, so the remainder 0 to 99 is added to
    // low. Callers keep low <= high and the range well below 2^63, otherwise the span would be
    // wrong or zero.
    auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(Next() % span);
  }

 private:
  std::uint64_t state_;
};

// Coordinates are held in ten-thousandths so that their text is exact.
constexpr std::int64_t kUnit = 10000;
// The largest coordinate is 20000.0000, held as 200,000,000.
constexpr std::int64_t kLimit = 20000 * kUnit;

// Collects the drawing's text in memory and passes it to the stream in blocks of about a megabyte.
// A write error is remembered in failed_ instead of being reported by Line, so callers ask
// Failed() or look at the result of Flush().
class DrawingOut {
 public:
  // The extra 512 bytes let the short line that crosses the flush mark fit without a reallocation.
  explicit DrawingOut(std::FILE* out) : out_(out) { buffer_.reserve(kFlushAt + 512); }

  void Line(std::string_view text) {
    buffer_.insert(buffer_.end(), text.begin(), text.end());
    buffer_.push_back('\r');
    buffer_.push_back('\n');
    // The result is dropped here because failed_ keeps it for the writer's loop and for the final
    // Flush.
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // Writes the value with exactly four decimals: -12345 becomes "-1.2345" and 5 becomes "0.0005".
  void Coordinate(std::int64_t tenThousandths) {
    std::array<char, 32> text{};
    char* end = text.data();
    // The sign is written by hand because the whole part alone can lose it: -5 has whole part 0
    // and must still read "-0.0005".
    if (tenThousandths < 0) *end++ = '-';
    std::uint64_t magnitude =
        static_cast<std::uint64_t>(tenThousandths < 0 ? -tenThousandths : tenThousandths);
    end = std::to_chars(end, text.data() + text.size(), magnitude / kUnit).ptr;
    *end++ = '.';
    std::uint64_t fraction = magnitude % kUnit;
    // Goes from the thousands digit down so that leading zeros survive: a fraction of 45 gives 0,
    // 0, 4, 5, where to_chars would give just "45".
    for (std::uint64_t digit = kUnit / 10; digit > 0; digit /= 10) {
      *end++ = static_cast<char>('0' + (fraction / digit) % 10);
    }
    Line(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }
  // Entity handles count up in upper-case hexadecimal, as CAD programs write them.
  void NextHandle() {
    // A 64-bit value has at most 16 hexadecimal digits, so to_chars cannot run out of room.
    std::array<char, 20> text{};
    // The counter is raised before use, so the first handle is 20 in hexadecimal, one above the
    // starting value.
    char* end = std::to_chars(text.data(), text.data() + text.size(), ++handle_, 16).ptr;
    // to_chars writes the digits a to f in lower case; subtracting 32 turns them into ASCII
    // capitals.
    std::transform(text.data(), end, text.data(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
    Line(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }
  // Includes what still waits in the buffer, so the size loop sees the true length between
  // flushes.
  std::uint64_t Written() const { return written_ + buffer_.size(); }
  // The buffer is counted and emptied even when the write fails, which keeps memory bounded. Once
  // failed_ is set, later calls keep returning false.
  bool Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
      failed_ = true;
    written_ += buffer_.size();
    buffer_.clear();
    return !failed_;
  }
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;
  std::FILE* out_;
  std::vector<char> buffer_;
  std::uint64_t written_ = 0;
  std::uint64_t handle_ = 0x1F;
  bool failed_ = false;
};

// Brings an end point that was moved off the drawing back to its edge.
std::int64_t Clamp(std::int64_t value) {
  return std::clamp(value, -kLimit, kLimit);
}

// Name line, handle and layer pairs: the first five lines of every entity.
void EntityStart(DrawingOut& out, std::string_view name, std::string_view layer) {
  // The "  0" that belongs before this name is already in the file: the section opening and each
  // entity writer end with it. A new entity writer must do the same, or the pairs of code and
  // value shift by one line.
  out.Line(name);
  out.Line("  5");
  out.NextHandle();
  out.Line("  8");
  out.Line(layer);
}

// Writes three code and value pairs; z is fixed at zero, so the drawing is flat.
void PointPair(DrawingOut& out, std::string_view xCode, std::int64_t x, std::string_view yCode,
               std::int64_t y, std::string_view zCode) {
  out.Line(xCode);
  out.Coordinate(x);
  out.Line(yCode);
  out.Coordinate(y);
  out.Line(zCode);
  out.Line("0.0");
}

// The second end lies within 2000 units of the first on each axis, which keeps lines short
// compared with the drawing.
void WriteLineEntity(DrawingOut& out, Random& random, std::string_view layer) {
  std::int64_t x1 = random.Between(-kLimit, kLimit);
  std::int64_t y1 = random.Between(-kLimit, kLimit);
  // For example, x1 at 19500 with an offset of 1000 would give 20500 and is held at 20000.
  std::int64_t x2 = Clamp(x1 + random.Between(-2000 * kUnit, 2000 * kUnit));
  std::int64_t y2 = Clamp(y1 + random.Between(-2000 * kUnit, 2000 * kUnit));
  EntityStart(out, "LINE", layer);
  PointPair(out, " 10", x1, " 20", y1, " 30");
  PointPair(out, " 11", x2, " 21", y2, " 31");
  out.Line("  0");
}

// A closed polyline around a random centre; returns its vertex count.
std::uint64_t WritePolyline(DrawingOut& out, Random& random, std::string_view layer,
                            std::int64_t minVertices, std::int64_t maxVertices) {
  EntityStart(out, "POLYLINE", layer);
  // Code 66 with value 1 announces that VERTEX entities follow; the point after it is a
  // placeholder at the origin.
  out.Line(" 66");
  out.Line("1");
  PointPair(out, " 10", 0, " 20", 0, " 30");
  // Code 70 with value 1 marks the polyline as closed, so the first vertex is not repeated at the
  // end.
  out.Line(" 70");
  out.Line("1");
  out.Line("  0");
  // The centre stays within 19000 and a vertex strays at most 900 from it, so the extreme is 19900
  // and no clamping is needed.
  std::int64_t centreX = random.Between(-19000 * kUnit, 19000 * kUnit);
  std::int64_t centreY = random.Between(-19000 * kUnit, 19000 * kUnit);
  auto vertices = static_cast<std::uint64_t>(random.Between(minVertices, maxVertices));
  for (std::uint64_t i = 0; i < vertices; ++i) {
    EntityStart(out, "VERTEX", layer);
    PointPair(out, " 10", centreX + random.Between(-900 * kUnit, 900 * kUnit), " 20",
              centreY + random.Between(-900 * kUnit, 900 * kUnit), " 30");
    out.Line("  0");
  }
  // SEQEND closes the vertex list and takes a handle of its own, like the vertices.
  EntityStart(out, "SEQEND", layer);
  out.Line("  0");
  return vertices;
}

void WriteText(DrawingOut& out, Random& random) {
  static constexpr std::array<std::string_view, 4> kLabels = {"GATE 12", "TWY ALPHA", "APRON 2",
                                                              "HOLD SHORT"};
  EntityStart(out, "TEXT", "TEXT");
  PointPair(out, " 10", random.Between(-kLimit, kLimit), " 20", random.Between(-kLimit, kLimit),
            " 30");
  out.Line(" 40");
  out.Line("2.5");
  out.Line("  1");
  out.Line(kLabels[random.Next() % kLabels.size()]);
  out.Line("  0");
}

void WriteCircle(DrawingOut& out, Random& random) {
  EntityStart(out, "CIRCLE", "0");
  PointPair(out, " 10", random.Between(-kLimit, kLimit), " 20", random.Between(-kLimit, kLimit),
            " 30");
  out.Line(" 40");
  // The radius runs from 1.0000 to 50.0000.
  out.Coordinate(random.Between(kUnit, 50 * kUnit));
  out.Line("  0");
}

// One entity, drawn with weights out of 100 that give every feature a good
// share and leave about a third of the entities to layers no scan selects.
void WriteEntity(DrawingOut& out, Random& random, DrawingCounts& counts) {
  // The limits below are cumulative: a pick of 30 fails "< 28" and meets "< 34", so it becomes a
  // line on layer "7". That branch covers picks 28 to 33, or 6 in 100.
  std::int64_t pick = random.Between(0, 99);
  if (pick < 8) {
    counts.areaVertices += WritePolyline(out, random, "4", 4, 11);
    ++counts.apronAreas;
  } else if (pick < 13) {
    counts.areaVertices += WritePolyline(out, random, "1", 4, 8);
    ++counts.secondApronAreas;
  } else if (pick < 18) {
    counts.areaVertices += WritePolyline(out, random, "2", 4, 8);
    ++counts.surfaceAreas;
  } else if (pick < 28) {
    WriteLineEntity(out, random, "5");
    ++counts.taxiDottedLines;
  } else if (pick < 34) {
    WriteLineEntity(out, random, "7");
    ++counts.nightDottedLines;
  } else if (pick < 46) {
    WriteLineEntity(out, random, "4");
    ++counts.markingLines;
  } else if (pick < 60) {
    WriteLineEntity(out, random, "1");
    ++counts.taxiwayLines;
  } else if (pick < 70) {
    WriteLineEntity(out, random, "3");
    ++counts.roadLines;
  } else {
    if (pick < 80) {
      WriteLineEntity(out, random, "0");
    } else if (pick < 86) {
      // The returned vertex count is dropped, because areaVertices covers just the three area
      // layers.
      WritePolyline(out, random, "WALLS", 2, 6);
    } else if (pick < 94) {
      WriteText(out, random);
    } else {
      WriteCircle(out, random);
    }
    // Counted once for the four kinds above, which together take picks 70 to 99.
    ++counts.otherEntities;
  }
}

constexpr std::uint64_t kClosingBytes = 20;  // ENDSEC, 0, EOF with their line ends

}  // namespace

bool WriteSyntheticDrawing(std::FILE* out, std::uint64_t targetBytes, std::uint64_t seed,
                           DrawingCounts& counts) {
  // Starts from zero so that a struct used before does not carry its old counts into this drawing.
  counts = DrawingCounts{};
  Random random(seed);
  DrawingOut drawing(out);
  for (std::string_view line :
       {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0", "ENDSEC",
        "  0", "SECTION", "  2", "ENTITIES", "  0"}) {
    drawing.Line(line);
  }
  // The size is tested before each entity, so the last one may carry the file past the target, and
  // a very small target yields a drawing without entities. A failed write ends the loop early
  // instead of generating the rest for nothing.
  while (drawing.Written() + kClosingBytes < targetBytes && !drawing.Failed()) {
    WriteEntity(drawing, random, counts);
  }
  // Completes the "  0" left open by the last entity, or by the section opening when there is
  // none.
  drawing.Line("ENDSEC");
  drawing.Line("  0");
  drawing.Line("EOF");
  // fflush is needed as well because stdio may still hold bytes that fwrite accepted; a full disk
  // can show up only there.
  bool written = drawing.Flush() && std::fflush(out) == 0;
  counts.bytes = drawing.Written();
  return written;
}

}  // namespace bench
