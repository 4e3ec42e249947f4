// Throughput of the drawing reader alone: both scans over a large drawing with
// sinks that only count, next to a bare LineReader pass and a plain in-process
// line count, for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drawing_entities.h"
#include "drawing_writer.h"
#include "dxf_reader.h"
#include "entity_records.h"
#include "entity_scan.h"
#include "entity_spool.h"
#include "line_reader.h"

namespace {

// The drawing every benchmark reads: RUNVANE_BENCH_DRAWING names one, otherwise
// one of RUNVANE_BENCH_DRAWING_MB (default 20) megabytes is generated in the
// temporary folder for this run, with its entity counts known.
class BenchDrawing {
 public:
  // Problems are kept in failure_ instead of thrown, so each benchmark can report them as its own
  // error.
  BenchDrawing() {
    if (const char* given = std::getenv("RUNVANE_BENCH_DRAWING"); given != nullptr) {
      path_ = given;
    } else {
      Generate();
    }
    std::error_code error;
    // The overload with an error code does not throw when the file is absent.
    bytes_ = static_cast<std::int64_t>(std::filesystem::file_size(path_, error));
    if (error) failure_ = "cannot read the size of " + path_;
  }
  // A drawing named by the user is left alone; just the generated one is removed.
  ~BenchDrawing() {
    if (generated_) std::remove(path_.c_str());
  }
  // A copy's destructor would remove the file while the original still needs it.
  BenchDrawing(const BenchDrawing&) = delete;
  BenchDrawing& operator=(const BenchDrawing&) = delete;

  const std::string& Path() const { return path_; }
  std::int64_t Bytes() const { return bytes_; }
  // Empty when the drawing is usable.
  const std::string& Failure() const { return failure_; }
  // Known only for a generated drawing.
  const bench::DrawingCounts* Counts() const { return generated_ ? &counts_ : nullptr; }

 private:
  void Generate() {
    std::uint64_t sizeMb = 20;
    if (const char* size = std::getenv("RUNVANE_BENCH_DRAWING_MB"); size != nullptr) {
      // Text that is no number gives 0, which falls back to the default size as an explicit 0
      // does.
      sizeMb = std::strtoull(size, nullptr, 10);
      if (sizeMb == 0) sizeMb = 20;
    }
    // The process id keeps two runs at the same time from writing the same file.
    path_ = (std::filesystem::temp_directory_path() /
             ("reader_bench_" + std::to_string(getpid()) + ".dxf"))
                .string();
    std::FILE* out = std::fopen(path_.c_str(), "wb");
    if (out == nullptr) {
      failure_ = "cannot create " + path_;
      return;
    }
    // Set as soon as the file exists, so that the destructor also removes one whose writing
    // failed.
    generated_ = true;
    // The fixed seed makes runs of the same size read the same drawing, so their times can be
    // compared.
    bool written = bench::WriteSyntheticDrawing(out, sizeMb * 1000000, 20240601, counts_);
    // fclose stands first in the condition so that the file is closed even when writing failed.
    if (std::fclose(out) != 0 || !written) failure_ = "writing " + path_ + " failed";
  }

  std::string path_;
  std::int64_t bytes_ = 0;
  bool generated_ = false;
  bench::DrawingCounts counts_;
  std::string failure_;
};

// Built at the first call and destroyed at normal exit, which removes the generated file. The
// benchmarks make that first call before their timed loop, so generating is not measured.
BenchDrawing& Drawing() {
  static BenchDrawing drawing;
  return drawing;
}

// The sinks count what the scans deliver; given the reader, they also ask
// the line of each selected entity, as sceneview's painters do for the
// shapes' titles.
struct CountingPolylines : scenery::PolylineSink {
  // A null reader turns the line lookup off, leaving the plain counting variant.
  explicit CountingPolylines(scenery::DxfReader* numbered) : reader(numbered) {}
  void OnPolylineSelected() override {
    // Runs once per selected entity, so its cost grows with the selection and not with the
    // vertices.
    if (reader != nullptr) lastLine = scenery::SelectedEntityLine(*reader);
  }
  void OnPolylineBegin() override { ++polylines; }
  void OnVertex(double x, double y) override {
    ++vertices;
    // Keeps the compiler from dropping the conversion of coordinates that nothing else here uses.
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  void OnPolylineEnd() override {}
  scenery::DxfReader* reader;
  std::uint64_t polylines = 0;
  std::uint64_t vertices = 0;
  std::uint64_t lastLine = 0;
};

struct CountingSegments : scenery::SegmentSink {
  explicit CountingSegments(scenery::DxfReader* numbered) : reader(numbered) {}
  void OnLineSelected() override {
    if (reader != nullptr) lastLine = scenery::SelectedEntityLine(*reader);
  }
  void OnSegment(double x1, double y1, double x2, double y2) override {
    ++segments;
    // Adding the four values makes each of them needed with a single barrier.
    benchmark::DoNotOptimize(x1 + y1 + x2 + y2);
  }
  scenery::DxfReader* reader;
  std::uint64_t segments = 0;
  std::uint64_t lastLine = 0;
};

// Opens the drawing for a benchmark, or marks the benchmark failed.
bool OpenDrawing(benchmark::State& state, scenery::DxfReader& reader) {
  // The first use may generate the drawing. After false the caller must return without entering
  // its loop, because the benchmark is already marked as failed.
  const BenchDrawing& drawing = Drawing();
  if (!drawing.Failure().empty()) {
    state.SkipWithError(drawing.Failure().c_str());
    return false;
  }
  if (!reader.Open(drawing.Path())) {
    state.SkipWithError("cannot open the drawing");
    return false;
  }
  return true;
}

// Each pass is credited with the full size of the drawing, however few entities it selects, so the
// throughput figures of the benchmarks can be compared.
void Finish(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * Drawing().Bytes());
}

// Turns a wrong count into a failed benchmark, so a fast but incomplete scan does not pass as a
// good result. With a drawing from the environment there is nothing to compare with.
void CheckCount(benchmark::State& state, std::uint64_t found, std::uint64_t expected) {
  if (Drawing().Counts() != nullptr && found != expected) {
    state.SkipWithError("the scan found another number of entities than were written");
  }
}

// Keys other than "4" and "1" fall to the surface areas; the benchmarks pass just "2" besides
// those.
std::uint64_t ExpectedPolylines(const bench::DrawingCounts& counts, std::string_view key) {
  if (key == "4") return counts.apronAreas;
  if (key == "1") return counts.secondApronAreas;
  return counts.surfaceAreas;
}

// The last return serves key "3"; a new line layer needs its own test before it.
std::uint64_t ExpectedSegments(const bench::DrawingCounts& counts, std::string_view key) {
  if (key == "5") return counts.taxiDottedLines;
  if (key == "7") return counts.nightDottedLines;
  if (key == "4") return counts.markingLines;
  if (key == "1") return counts.taxiwayLines;
  return counts.roadLines;
}

// `numbered`: the line of every selected entity is asked, as for sceneview's
// titled pictures.
void BM_ScanPolylines(benchmark::State& state, std::string_view key, bool numbered) {
  scenery::DxfReader reader;
  if (!OpenDrawing(state, reader)) return;
  // Lives outside the loop so that the counts of the last pass are still there for the check.
  CountingPolylines sink(nullptr);
  for (auto _ : state) {
    // Starts the counts again in each pass. Otherwise they would grow with the number of
    // iterations and fail the comparison below.
    sink = CountingPolylines(numbered ? &reader : nullptr);
    // The previous pass left the reader further on in the file, so it must go back first; this is
    // part of the measured time.
    if (!scenery::RewindDxf(reader)) {
      state.SkipWithError("cannot rewind the drawing");
      return;
    }
    scenery::ScanPolylines(reader, key, sink);
  }
  if (const auto* counts = Drawing().Counts()) {
    CheckCount(state, sink.polylines, ExpectedPolylines(*counts, key));
  }
  state.counters["polylines"] = static_cast<double>(sink.polylines);
  state.counters["vertices"] = static_cast<double>(sink.vertices);
  Finish(state);
}

void BM_ScanLineEntities(benchmark::State& state, std::string_view key, bool numbered) {
  scenery::DxfReader reader;
  if (!OpenDrawing(state, reader)) return;
  CountingSegments sink(nullptr);
  for (auto _ : state) {
    // As for the polylines, a fresh sink per pass keeps the count that of a single scan.
    sink = CountingSegments(numbered ? &reader : nullptr);
    if (!scenery::RewindDxf(reader)) {
      state.SkipWithError("cannot rewind the drawing");
      return;
    }
    scenery::ScanLineEntities(reader, key, sink);
  }
  if (const auto* counts = Drawing().Counts()) {
    CheckCount(state, sink.segments, ExpectedSegments(*counts, key));
  }
  state.counters["segments"] = static_cast<double>(sink.segments);
  Finish(state);
}

// The requests of a whole run of each program: runvane's eight layers, with
// their coordinate columns (its areas, like tarnook's three polygon groups,
// take whole numbers), and tarnook's groups.
std::vector<scenery::EntityRequest> RunRequests(std::string_view program) {
  using scenery::EntityKind;
  std::vector<scenery::EntityRequest> requests;
  // Zero columns stand for no limit on the range; otherwise the limits follow from the column
  // width.
  auto add = [&](EntityKind kind, std::string_view key, int columns,
                 scenery::CoordinateUse use = scenery::CoordinateUse::Value) {
    scenery::EntityRequest request;
    request.kind = kind;
    request.layerKey = key;
    request.limits = columns == 0 ? scenery::kWholeRange : scenery::ColumnRange(columns);
    request.use = use;
    requests.push_back(request);
  };
  // A name other than "tarnook" gets runvane's list. The order of the requests matters to the
  // replay, which addresses a spool's streams by their position here.
  if (program == "tarnook") {
    for (std::string_view key : {"4", "1", "2"}) {
      add(EntityKind::Polyline, key, 0, scenery::CoordinateUse::WholeNumber);
    }
    return requests;
  }
  for (std::string_view key : {"4", "1", "2"}) {
    add(EntityKind::Polyline, key, 10, scenery::CoordinateUse::WholeNumber);
  }
  for (std::string_view key : {"5", "7"}) add(EntityKind::Line, key, 9);
  for (std::string_view key : {"4", "1", "3"}) add(EntityKind::Line, key, 10);
  return requests;
}

// The one read of a run, its records spooled beside the drawing.
void BM_ScanEntitiesOnce(benchmark::State& state, std::string_view program) {
  scenery::DxfReader reader;
  if (!OpenDrawing(state, reader)) return;
  const std::vector<scenery::EntityRequest> requests = RunRequests(program);
  std::uint64_t spooled = 0;
  for (auto _ : state) {
    if (!scenery::RewindDxf(reader)) {
      state.SkipWithError("cannot rewind the drawing");
      return;
    }
    // Made anew in each iteration, so setting up and tearing down the spool is measured with the
    // scan.
    scenery::EntitySpool spool(Drawing().Path(), requests.size());
    scenery::ScanEntitiesOnce(reader, requests, spool);
    // Read while the spool still exists; it is gone at the end of the iteration.
    spooled = spool.FileBytes();
  }
  state.counters["spool_file_mb"] = static_cast<double>(spooled) / 1e6;
  Finish(state);
}

// Every stream of runvane's spool replayed once, as one pass of it does.
void BM_ReplayPass(benchmark::State& state) {
  scenery::DxfReader reader;
  if (!OpenDrawing(state, reader)) return;
  const std::vector<scenery::EntityRequest> requests = RunRequests("runvane");
  // Filled once before the loop, so the timing covers the replay and not the scan.
  scenery::EntitySpool spool(Drawing().Path(), requests.size());
  scenery::ScanEntitiesOnce(reader, requests, spool);
  CountingPolylines polylines(nullptr);
  CountingSegments segments(nullptr);
  for (auto _ : state) {
    // Reset once per pass and not per stream, so the totals cover the streams of one pass
    // together.
    polylines = CountingPolylines(nullptr);
    segments = CountingSegments(nullptr);
    for (std::size_t i = 0; i < requests.size(); ++i) {
      // The kind must match the one the stream was recorded for, which the shared index i ensures.
      if (requests[i].kind == scenery::EntityKind::Polyline) {
        scenery::ReplayPolylines(spool, i, reader.FileName(), polylines);
      } else {
        scenery::ReplaySegments(spool, i, reader.FileName(), segments);
      }
    }
  }
  state.counters["vertices"] = static_cast<double>(polylines.vertices);
  state.counters["segments"] = static_cast<double>(segments.segments);
  // Credits the size of the drawing, not of the spool, so the rate stands beside those of the
  // scans that read the drawing itself.
  Finish(state);
}

// Every line handed out one by one: what a scan costs without skipping ahead.
void BM_LineReaderPass(benchmark::State& state) {
  scenery::DxfReader reader;
  if (!OpenDrawing(state, reader)) return;
  std::uint64_t lines = 0;
  for (auto _ : state) {
    if (!scenery::RewindDxf(reader)) {
      state.SkipWithError("cannot rewind the drawing");
      return;
    }
    // Reset in each pass, so the counter shows the lines of one pass.
    lines = 0;
    std::string_view line;
    while (reader.Lines().ReadLine(line)) {
      ++lines;
      // Makes the line count as used, so that handing it out is not optimized away.
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.counters["lines"] = static_cast<double>(lines);
  Finish(state);
}

// Reading the file in large blocks and counting its line ends, one memchr per
// line: what a reader costs that looks at every line end and nothing else.
void BM_PlainLineCount(benchmark::State& state) {
  // Works on the path without a DxfReader, so it checks for a failed drawing itself.
  const BenchDrawing& drawing = Drawing();
  if (!drawing.Failure().empty()) {
    state.SkipWithError(drawing.Failure().c_str());
    return;
  }
  // 128 KiB, allocated once outside the timed loop.
  std::vector<char> block(1 << 17);
  std::uint64_t lines = 0;
  for (auto _ : state) {
    // Opened and closed in each iteration, so that cost is part of the baseline.
    std::FILE* in = std::fopen(drawing.Path().c_str(), "rb");
    if (in == nullptr) {
      state.SkipWithError("cannot open the drawing");
      return;
    }
    lines = 0;
    std::size_t got;
    while ((got = std::fread(block.data(), 1, block.size(), in)) > 0) {
      const char* at = block.data();
      const char* end = at + got;
      // After a line end in the last byte, at equals end and the search covers zero bytes, which
      // gives null and ends the loop. A line split across two blocks counts once, since only its
      // line end is counted; a last line without one is not counted.
      while ((at = static_cast<const char*>(
                  std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
        ++lines;
        ++at;
      }
    }
    std::fclose(in);
  }
  state.counters["lines"] = static_cast<double>(lines);
  Finish(state);
}

}  // namespace

// The two baselines are registered first, so they head the report and the scans can be read
// against them.
BENCHMARK(BM_PlainLineCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReaderPass)->Unit(benchmark::kMillisecond);
// The second argument names the variant in the report, and the rest are passed on as key and
// numbered. The key must be one that ExpectedPolylines knows, or the check compares with the wrong
// count.
BENCHMARK_CAPTURE(BM_ScanPolylines, apron_4, std::string_view("4"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanPolylines, second_apron_1, std::string_view("1"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanPolylines, surface_2, std::string_view("2"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLineEntities, taxi_dots_5, std::string_view("5"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLineEntities, night_dots_7, std::string_view("7"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLineEntities, marking_4, std::string_view("4"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLineEntities, taxiway_1, std::string_view("1"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLineEntities, road_3, std::string_view("3"), false)
    ->Unit(benchmark::kMillisecond);
// The numbered variants repeat scans from above with the line lookup on; the difference in time is
// what the lookup costs.
BENCHMARK_CAPTURE(BM_ScanPolylines, apron_4_numbered, std::string_view("4"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLineEntities, taxiway_1_numbered, std::string_view("1"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLineEntities, road_3_numbered, std::string_view("3"), true)
    ->Unit(benchmark::kMillisecond);

// The captured text picks the request list in RunRequests, so these two differ in their number of
// requests, eight against three.
BENCHMARK_CAPTURE(BM_ScanEntitiesOnce, runvane, std::string_view("runvane"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanEntitiesOnce, tarnook, std::string_view("tarnook"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayPass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
