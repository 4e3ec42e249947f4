#include "each_aerodrome.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "atomic_output.h"
#include "base/console_report.h"
#include "base/exit_codes.h"
#include "console.h"
#include "file_errors.h"
#include "geo_setup.h"
#include "input/input_drawing.h"
#include "input/watchdog.h"
#include "map/aerodrome_file_names.h"
#include "map/map_drawing.h"
#include "map/map_projection.h"
#include "output/airport_cfg_writer.h"
#include "output/cfg_target.h"
#include "output/cfg_writer.h"
#include "output/out_target.h"
#include "output/output_commit.h"
#include "output/r12_writer.h"
#include "output_file.h"
#include "path_names.h"
#include "platform.h"
#include "shapes/layer_tally.h"
#include "shapes/shape_writer.h"
#include "shapes/unread_layers.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::MessageText;

// What became of one aerodrome.
enum class Outcome { Written, Empty, Failed };

// The name of tarnook's CFG beside the drawing and runvane's.
constexpr std::string_view kTarnookCfgEnd = "-tarnook.cfg";

bool StemIsUsable(std::string_view stem) {
  const std::string drawing = MessageText(stem, ".dxf");
  return CfgNamesProblem(drawing).empty() &&
         AirportCfgNamesProblem(drawing, AirportOutName(drawing)).empty();
}

// One aerodrome's files: checked on the main thread, drawn and written
// under their temporary names by a worker, put in place on the main thread
// in the aerodromes' order.
struct Job {
  std::size_t index = 0;
  std::string stem;
  std::string drawing;  // as the CFGs name it
  std::string outPath;
  std::string cfgPath;
  std::string airportCfgPath;
  std::optional<GeoOrigin> origin;
  scenery::AtomicOutput out;
  scenery::AtomicOutput cfg;
  scenery::AtomicOutput airportCfg;
  // What the worker leaves.
  Outcome outcome = Outcome::Empty;
  std::uint64_t areas = 0;
  std::uint64_t lines = 0;
  std::vector<std::string> warnings;
  std::string error;  // the error line, when it failed
  bool done = false;
};

// Whether the job's files may be written, as OUT and the CFGs of a
// conversion; false after saying why.
bool CheckTargets(const Options& options, const std::vector<std::string>& inputFiles, Job& job) {
  std::string problem;
  if (!job.out.Resolve(job.outPath, true, problem)) {
    ReportError("OUT ", problem);
    return false;
  }
  return CheckOutTarget(job.out, job.outPath, inputFiles, options.inPath, false, options.force) ==
             kExitOk &&
         CheckCfgTarget(CfgFor::Runvane, job.cfgPath, options.force, job.outPath, job.drawing,
                        inputFiles, job.out, job.cfg) == kExitOk &&
         CheckCfgTarget(CfgFor::Tarnook, job.airportCfgPath, options.force, job.outPath,
                        job.drawing, inputFiles, job.out, job.airportCfg) == kExitOk;
}

// The worker's part: the drawing and both CFGs under their temporary names.
void DrawAndWrite(const Options& options, const GeoSetup& geography, Job& job) {
  const MapPlan& plan = geography.plan;
  const AerodromeBound& bound = plan.bounds[job.index];
  job.outcome = Outcome::Failed;
  scenery::OutputFile file;
  if (!job.out.Begin(file)) {
    job.error = MessageText("cannot create ", job.outPath);
    return;
  }
  R12Writer writer(file);
  const std::vector<LayerMapping> noMappings;
  LayerTally layers(noMappings);
  SkipCounts skipped{};
  ShapeWriter shapes(writer, layers, skipped, false, 1);
  MapProjection projection(*job.origin, plan.read, false);
  MapDrawingSettings settings{&geography.rows, WalkOptions{}, nullptr, options.map.runwayWidth};
  settings.walk.arcStep = options.arcStep;
  settings.project = [&projection](std::uint16_t layer, OGRGeometry& geometry) {
    return projection.Project(layer, geometry);
  };
  const std::vector<std::size_t> owners(bound.features.size(), job.index);
  try {
    writer.WriteStart();
    MapDrawingReport report = DrawMap(plan.read, bound.features, owners, settings, shapes, layers);
    shapes.Finish();
    writer.WriteEnd();
    if (!file.Close()) throw scenery::FileWriteError(job.outPath);
    job.warnings = std::move(report.warnings);
  } catch (const scenery::FileWriteError&) {
    job.error = MessageText("disk write error writing ", job.outPath);
    return;
  }
  for (const OutputLayer& layer : layers.Layers()) {
    job.areas += layer.areas;
    job.lines += layer.lines;
  }
  if (!AnyOnTranslatorLayer(layers.Layers())) {
    job.outcome = Outcome::Empty;
    job.out.Abandon();
    return;
  }
  const AerodromeRecord& aerodrome = plan.read.aerodromes[job.index];
  if (aerodrome.elevation) {
    if (std::string height = ElevationProblem(*aerodrome.elevation); !height.empty()) {
      job.warnings.push_back(MessageText(height, ": HEIGHT is 0 in ", job.cfgPath));
    }
  }
  scenery::OutputFile cfgFile;
  if (!job.cfg.Begin(cfgFile) ||
      !WriteRunvaneCfg(cfgFile, CfgContent{job.drawing, *job.origin, aerodrome.elevation})) {
    job.error = MessageText("cannot write ", job.cfgPath);
    return;
  }
  scenery::OutputFile airportCfgFile;
  if (!job.airportCfg.Begin(airportCfgFile) ||
      !WriteAirportCfg(airportCfgFile, job.drawing, AirportOutName(job.drawing))) {
    job.error = MessageText("cannot write ", job.airportCfgPath);
    return;
  }
  job.outcome = Outcome::Written;
}

// Workers that take jobs in turn.
class Workers {
 public:
  explicit Workers(unsigned count) {
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  bool Any() const { return !threads_.empty(); }

  void Add(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

  // Waits until `done` is true (set under the workers' lock).
  void WaitFor(const bool& done) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&done] { return done; });
  }

  // Marks a task's job done, for WaitFor.
  void Finish(bool& done) {
    {
      std::lock_guard lock(mutex_);
      done = true;
    }
    finished_.notify_all();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// "1 drawing", "3 drawings"
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return MessageText(scenery::WideIntToText(count), " ", count == 1 ? one : many);
}

std::string Column(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string Figure(std::uint64_t count, std::size_t width) {
  return std::string(
      scenery::PadLeft(scenery::WideIntToText(count), static_cast<int>(width)).view());
}

// The folder DIR, made when it is not there; kExitOk, else the exit code.
int TakeFolder(const std::string& folder) {
  using scenery::platform::FileKind;
  const FileKind kind = scenery::platform::KindOf(folder, true);
  if (kind == FileKind::Folder) return kExitOk;
  if (kind == FileKind::Absent && scenery::platform::MakeFolder(folder)) {
    ReportLine("Made the folder ", folder);
    return kExitOk;
  }
  return ReportFailure(
      kExitUnwritableOutput, "--each-aerodrome ", folder,
      kind == FileKind::Absent
          ? " cannot be made"
          : MessageText(" is ",
                        kind == FileKind::Regular ? "a file" : scenery::platform::KindWords(kind),
                        ", not a folder"));
}

}  // namespace

int RunEachAerodrome(const Options& options) {
  InputDrawing input;
  if (int code = OpenInput(options.inPath, options.maxEntities, input); code != kExitOk) {
    return code;
  }
  const std::vector<std::string> inputFiles = InputFiles(*input.dataset, options.inPath);
  const GeographyRequest request{options.map, false, false, options.arcStep};
  GeoSetup geography;
  if (int code = ReadMapData(input, request, geography); code != kExitOk) return code;
  const MapPlan& plan = geography.plan;
  if (plan.read.aerodromes.empty()) {
    return ReportFailure(kExitNothingToTranslate, options.inPath,
                         " names no aerodrome (aeroway=aerodrome): nothing to write into ",
                         options.map.eachFolder);
  }
  if (!HoldsGeographicLayer(*input.dataset)) {
    return ReportFailure(kExitUnreadableInput,
                         "--each-aerodrome gives each aerodrome its centre as "
                         "the origin, so it needs map data in longitude and "
                         "latitude; ",
                         options.inPath, " is not");
  }
  if (int code = TakeFolder(options.map.eachFolder); code != kExitOk) return code;
  std::vector<AerodromeCodes> codes;
  for (const AerodromeRecord& aerodrome : plan.read.aerodromes) {
    codes.push_back(
        AerodromeCodes{aerodrome.icao, aerodrome.iata, aerodrome.id.kind, aerodrome.id.number});
  }
  const std::vector<std::string> stems = AerodromeFileStems(codes, StemIsUsable);
  std::size_t width = 4;
  for (const std::string& stem : stems) width = std::max(width, stem.size());
  ReportLine(Column("File", width), "  Areas  Lines  Aerodrome");
  // PROJ's and GDAL's transformations of a layer in another reference than
  // WGS 84 are made, and may warn, on the main thread: then it draws alone.
  const bool allWgs84 = std::all_of(plan.read.layers.begin(), plan.read.layers.end(),
                                    [](const MapLayer& layer) { return layer.wgs84; });
  Workers workers(allWgs84 ? std::clamp(std::thread::hardware_concurrency(), 1u, 4u) : 0u);
  const std::size_t window = 2 * 4;
  std::deque<std::unique_ptr<Job>> pending;
  std::uint64_t count[3] = {};
  // The oldest job put in place and said.
  auto finishOldest = [&] {
    Job& job = *pending.front();
    if (workers.Any()) workers.WaitFor(job.done);
    for (const std::string& warning : job.warnings) ReportWarning(job.stem, ": ", warning);
    if (!job.error.empty()) ReportError(job.error);
    if (job.outcome == Outcome::Written) {
      const std::array<WrittenCfg, 2> cfgs = {
          WrittenCfg{job.cfg, job.cfgPath, CfgOption(CfgFor::Runvane)},
          WrittenCfg{job.airportCfg, job.airportCfgPath, CfgOption(CfgFor::Tarnook)}};
      if (CommitOutputs(job.out, job.outPath, cfgs) != kExitOk) job.outcome = Outcome::Failed;
    }
    ++count[static_cast<int>(job.outcome)];
    const std::string label = AerodromeLabel(plan.read.aerodromes[job.index]);
    switch (job.outcome) {
      case Outcome::Written:
        ReportLine(Column(job.stem, width), "  ", Figure(job.areas, 5), "  ", Figure(job.lines, 5),
                   "  ", label);
        break;
      case Outcome::Empty:
        ReportLine(Column(job.stem, width), "      -      -  ", label, ": nothing to draw");
        break;
      case Outcome::Failed:
        ReportLine(Column(job.stem, width), "      -      -  ", label, ": not written");
        break;
    }
    NoteProgress();
    pending.pop_front();
  };
  const std::string& folder = options.map.eachFolder;
  for (std::size_t i = 0; i < stems.size(); ++i) {
    if (pending.size() >= window) finishOldest();
    auto job = std::make_unique<Job>();
    // A folder of many thousand files: each name is made once.
    for (scenery::AtomicOutput* output : {&job->out, &job->cfg, &job->airportCfg}) {
      output->WriteUnnamed();
    }
    job->index = i;
    job->stem = stems[i];
    job->drawing = MessageText(stems[i], ".dxf");
    job->outPath = scenery::PathInFolder(folder, job->drawing);
    job->cfgPath = scenery::PathInFolder(folder, MessageText(stems[i], ".cfg"));
    job->airportCfgPath = scenery::PathInFolder(folder, MessageText(stems[i], kTarnookCfgEnd));
    job->origin = CentreOf(plan, i);
    Job& ready = *job;
    pending.push_back(std::move(job));
    if (plan.bounds[i].features.empty() || !ready.origin) {
      ready.done = true;
      continue;
    }
    if (!CheckTargets(options, inputFiles, ready)) {
      ready.outcome = Outcome::Failed;
      ready.done = true;
      continue;
    }
    if (!workers.Any()) {
      DrawAndWrite(options, geography, ready);
      ready.done = true;
      continue;
    }
    workers.Add([&options, &geography, &ready, &workers] {
      DrawAndWrite(options, geography, ready);
      workers.Finish(ready.done);
    });
  }
  while (!pending.empty()) finishOldest();
  ReportCount(MessageText("Written to ", options.map.eachFolder, ": "),
              MessageText(Counted(count[0], "drawing", "drawings"), " with their CFGs; ",
                          Counted(count[1], "aerodrome", "aerodromes"), " with nothing to draw; ",
                          scenery::WideIntToText(count[2]), " not written"));
  scenery::console::Flush();
  if (count[2] > 0) {
    return ReportFailure(kExitUnwritableOutput,
                         Counted(count[2], "aerodrome's files", "aerodromes' files"),
                         " could not be written (the errors above say why)");
  }
  return kExitOk;
}

}  // namespace prepdxf
