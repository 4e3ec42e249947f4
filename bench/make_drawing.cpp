// make_drawing OUT.dxf SIZE_MB [SEED]: writes a synthetic benchmark drawing of
// about SIZE_MB megabytes (10^6 bytes) and prints what went into it.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "drawing_writer.h"

namespace {

// Accepts the text only if it is digits to its end: "20" passes, while "", "20x" and "-1" fail. A
// number too large for 64 bits fails as well.
bool ParseWhole(const char* text, std::uint64_t& value) {
  std::string_view view(text);
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  return error == std::errc() && end == view.data() + view.size();
}

int Usage() {
  std::fputs("Usage: make_drawing OUT.dxf SIZE_MB [SEED]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Usage();
  std::uint64_t sizeMb = 0;
  // Used when no seed is given. The reader benchmark generates its drawing with the same seed, so
  // equal sizes give equal bytes.
  std::uint64_t seed = 20240601;
  // The upper bound of 100000 keeps the later product at 10^11 bytes, far from overflow.
  if (!ParseWhole(argv[2], sizeMb) || sizeMb == 0 || sizeMb > 100000) return Usage();
  if (argc == 4 && !ParseWhole(argv[3], seed)) return Usage();

  // Binary mode keeps the platform from translating the CR LF line ends.
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "make_drawing: cannot create %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  bench::DrawingCounts counts;
  bool written = bench::WriteSyntheticDrawing(out, sizeMb * 1000000, seed, counts);
  // Closed even after a failed write; closing can itself report a late error, which counts as
  // failure too.
  if (std::fclose(out) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "make_drawing: writing %s failed\n", argv[1]);
    // A partial drawing is removed so that it cannot be taken for a complete one.
    std::remove(argv[1]);
    return 1;
  }
  // The casts match %llu on platforms where uint64_t is unsigned long.
  std::printf(
      "%s: %llu bytes; areas 4/1/2: %llu/%llu/%llu with %llu vertices; lines 5/7/4/1/3: "
      "%llu/%llu/%llu/%llu/%llu; other layers: %llu\n",
      argv[1], static_cast<unsigned long long>(counts.bytes),
      static_cast<unsigned long long>(counts.apronAreas),
      static_cast<unsigned long long>(counts.secondApronAreas),
      static_cast<unsigned long long>(counts.surfaceAreas),
      static_cast<unsigned long long>(counts.areaVertices),
      static_cast<unsigned long long>(counts.taxiDottedLines),
      static_cast<unsigned long long>(counts.nightDottedLines),
      static_cast<unsigned long long>(counts.markingLines),
      static_cast<unsigned long long>(counts.taxiwayLines),
      static_cast<unsigned long long>(counts.roadLines),
      static_cast<unsigned long long>(counts.otherEntities));
  return 0;
}
