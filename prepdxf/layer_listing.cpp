// --list-layers: the source layers with their entities counted by kind.
#include "layer_listing.h"

#include <gdal_priv.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "base/layer_names.h"
#include "input/fit_point_splines.h"
#include "input/input_drawing.h"
#include "map_listing.h"
#include "message_text.h"
#include "shapes/drawing_walk.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::WideIntToText;

struct SourceLayer {
  std::string name;
  std::uint64_t areas = 0;
  std::uint64_t lines = 0;
  // One slot for each SkipKind, indexed by the enumerator's value, so Count has to stay last in
  // that enumeration.
  std::array<std::uint64_t, static_cast<std::size_t>(SkipKind::Count)> skipped{};
};

// Receives the entities of a drawing walk and keeps tallies instead of geometry. Layers stand in
// the order they are first met, which is also the order of the listing; the map gives a name's
// place in that vector.
class CountingSink : public DrawingSink {
 public:
  void OnArea(std::string_view layer, std::span<const Point>, bool) override { ++For(layer).areas; }
  void OnOpenLine(std::string_view layer, std::span<const Point>) override { ++For(layer).lines; }
  void OnSkipped(std::string_view layer, SkipKind kind) override {
    ++For(layer).skipped[static_cast<std::size_t>(kind)];
  }

  std::vector<SourceLayer> layers;

 private:
  // The reference holds until the next new layer, as push_back may move the vector; callers use it
  // at once.
  SourceLayer& For(std::string_view name) {
    // Entities mostly come in runs on one layer.
    if (last_ < layers.size() && layers[last_].name == name) return layers[last_];
    // The vector's present size is the place a new name will take: with two layers held, a third
    // name is given 2. A known name keeps its old place and nothing is pushed.
    auto [found, added] = index_.try_emplace(std::string(name), layers.size());
    if (added) layers.push_back(SourceLayer{std::string(name)});
    last_ = found->second;
    return layers[last_];
  }

  std::unordered_map<std::string, std::size_t> index_;
  std::size_t last_ = 0;
};

void AddCount(std::string& text, std::uint64_t count, std::string_view words) {
  // Kinds with no entities are left out, so 3 areas, no open lines and 2 of another kind give two
  // parts with one comma between them.
  if (count == 0) return;
  text += scenery::MessageText(text.empty() ? "" : ", ", WideIntToText(count), " ", words);
}

}  // namespace

int RunLayerListing(const Options& options) {
  if (options.map.airportMap) return RunMapListing(options);
  // Declared ahead of the walk options, which hold pointers into its facts and must not outlive
  // them.
  InputDrawing input;
  if (int code = OpenInput(options.inPath, options.maxEntities, input); code != kExitOk) {
    return code;
  }
  WalkOptions walk{options.arcStep, options.hatchAreas, 1, 0, &input.facts.annotations};
  CountingSink sink;
  walk.maxFeatures = options.maxEntities;
  walk.fitPointSplines = &input.facts.splines;
  try {
    WalkDrawing(*input.dataset, walk, sink);
  } catch (const FeatureLimitReached&) {
    // Counts so far are dropped: a partial listing would look like a whole one.
    return EntityLimitReached(input);
  }
  // Closed before the outcome is asked, so that a failure GDAL reports on closing still counts.
  input.dataset.reset();
  if (int code = ReadingOutcome(input); code != kExitOk) return code;
  ReportLine("Layers of ", options.inPath, ": ", WideIntToText(sink.layers.size()));
  for (const SourceLayer& layer : sink.layers) {
    std::string counts;
    AddCount(counts, layer.areas, "areas");
    AddCount(counts, layer.lines, "open lines");
    for (std::size_t i = 0; i < layer.skipped.size(); ++i) {
      AddCount(counts, layer.skipped[i], SkipKindWords(static_cast<SkipKind>(i)));
    }
    const scenery::ShortText written = SafeLayerName(layer.name);
    // The second name is shown only where SafeLayerName changed something, for instance "LINES",
    // listed as written "_LINES".
    const bool renamed = written.view() != layer.name;
    ReportCount(scenery::MessageText("Layer ", layer.name, renamed ? " (written as " : "",
                                     renamed ? written.view() : "", renamed ? ")" : "", ": "),
                counts);
  }
  ReportSplinesInBlocks(input.facts.splines, options.inPath);
  return kExitOk;
}

}  // namespace prepdxf
