// Fuzz target: the bytes as the drawing of a whole prepdxf conversion through
// GDAL, a DXF text when the first byte is even and GeoJSON when it is odd (so
// that DXF seeds starting with a blank and GeoJSON seeds starting with "{" are
// taken as what they are). Checks: the run ends with 0 or 2; after a failure
// the folder holds only the drawing (no OUT, no temporary file); after a
// success OUT and the drawing, and the translators' reader finds in OUT per
// layer exactly the polylines, vertices and LINE entities it holds.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "conversion.h"
#include "dxf_reader.h"
#include "input/gdal_session.h"
#include "mem_file.h"
#include "options.h"
#include "untraced.h"

namespace {

std::string* folder = nullptr;

[[noreturn]] FUZZ_UNTRACED void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

FUZZ_UNTRACED void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    Fail("cannot write the drawing " + path);
  }
}

FUZZ_UNTRACED std::size_t FilesInFolder() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(*folder)) {
    (void)entry;
    ++count;
  }
  return count;
}

struct Counts {
  std::uint64_t polylines = 0;
  std::uint64_t vertices = 0;
  std::uint64_t lines = 0;
  bool operator==(const Counts&) const = default;
};

// OUT is prepdxf's own layout: group code and value lines in pairs, CR LF.
FUZZ_UNTRACED std::map<std::string, Counts> WrittenCounts(const std::string& text) {
  std::map<std::string, Counts> counts;
  std::size_t at = 0;
  std::string entity;
  auto nextLine = [&](std::string& line) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) Fail("OUT has a line without CR LF");
    line = text.substr(at, end - at);
    at = end + 2;
  };
  std::string code;
  std::string value;
  while (at < text.size()) {
    nextLine(code);
    nextLine(value);
    if (code == "  0") entity = value;
    if (code != "  8") continue;
    Counts& layer = counts[value];
    if (entity == "POLYLINE") ++layer.polylines;
    if (entity == "VERTEX") ++layer.vertices;
    if (entity == "LINE") ++layer.lines;
  }
  return counts;
}

class CountingSink : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  explicit CountingSink(Counts& counts) : counts_(counts) {}
  void OnPolylineBegin() override { ++counts_.polylines; }
  void OnVertex(double, double) override { ++counts_.vertices; }
  void OnPolylineEnd() override {}
  void OnSegment(double, double, double, double) override { ++counts_.lines; }

 private:
  Counts& counts_;
};

FUZZ_UNTRACED void CheckReadBack(const std::string& outPath) {
  std::FILE* file = std::fopen(outPath.c_str(), "rb");
  if (file == nullptr) Fail("OUT is missing after a successful run");
  std::string text;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    text.append(chunk, got);
  }
  std::fclose(file);
  for (const auto& [layer, written] : WrittenCounts(text)) {
    Counts read;
    CountingSink sink(read);
    scenery::DxfReader reader;
    if (!reader.Open(outPath)) Fail("the translators' reader cannot open OUT");
    scenery::ScanPolylines(reader, layer, sink);
    if (!scenery::RewindDxf(reader)) Fail("cannot rewind OUT");
    scenery::ScanLineEntities(reader, layer, sink);
    if (!(read == written)) Fail("layer \"" + layer + "\" reads back with other counts");
  }
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(*folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceStdout();
  std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  if (const char* tmp = std::getenv("TMPDIR")) base = tmp;
  std::string pattern = base + "/prepdxf-fuzz.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  folder = new std::string(pattern);
  std::atexit(RemoveFolder);
  prepdxf::StartGdal(5);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool dxf = size == 0 || data[0] % 2 == 0;
  prepdxf::Options options;
  options.inPath = *folder + (dxf ? "/in.dxf" : "/in.geojson");
  options.outPath = *folder + "/out.dxf";
  // Small bounds keep each run short; the checks are the same.
  options.maxEntities = 200'000;
  options.timeoutSeconds = 0;
  // A GeoJSON in degrees would end most runs before writing, for want of an origin.
  options.unitScale = 1;
  options.unitName = "metres";
  WriteInput(options.inPath, data, size);
  int code = prepdxf::RunConversion(options);
  if (code != 0 && code != 2) Fail("exit code " + std::to_string(code));
  std::size_t expected = code == 0 ? 2 : 1;
  if (FilesInFolder() != expected) Fail("the folder holds other files after the run");
  if (code == 0) CheckReadBack(options.outPath);
  std::remove(options.outPath.c_str());
  std::remove(options.inPath.c_str());
  return 0;
}
