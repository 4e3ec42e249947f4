#include "conversion.h"

#include <gdal_priv.h>
#include <ogr_geometry.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "console_report.h"
#include "drawing_walk.h"
#include "exit_codes.h"
#include "file_errors.h"
#include "gdal_session.h"
#include "layer_tally.h"
#include "output_file.h"
#include "r12_writer.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::Concat;
using scenery::WideIntToText;

Point PointAt(const OGRSimpleCurve& curve, int index) {
  return Point{curve.getX(index), curve.getY(index), curve.Is3D() ? curve.getZ(index) : 0};
}

class ConvertingSink : public DrawingSink {
 public:
  ConvertingSink(R12Writer& writer, LayerTally& layers) : writer_(writer), layers_(layers) {}

  void OnArea(std::string_view layer, const OGRSimpleCurve& ring, int vertexCount) override {
    OutputLayer& output = layers_.For(layer);
    writer_.BeginPolyline(output.name);
    for (int i = 0; i < vertexCount; ++i) writer_.WriteVertex(output.name, PointAt(ring, i));
    writer_.EndPolyline(output.name);
    ++output.areas;
  }

  void OnOpenLine(std::string_view layer, const OGRSimpleCurve& line) override {
    OutputLayer& output = layers_.For(layer);
    for (int i = 0; i + 1 < line.getNumPoints(); ++i) {
      writer_.WriteLineEntity(output.name, PointAt(line, i), PointAt(line, i + 1));
      ++output.lines;
    }
  }

  void OnSkipped(std::string_view, SkipKind kind) override {
    ++skipped[static_cast<std::size_t>(kind)];
  }

  std::array<std::uint64_t, static_cast<std::size_t>(SkipKind::Count)> skipped{};

 private:
  R12Writer& writer_;
  LayerTally& layers_;
};

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

void RemoveOutput(scenery::OutputFile& out, const std::string& path) {
  try {
    out.Close();
  } catch (const scenery::FileWriteError&) {
    // The file goes anyway.
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

void ReportResult(const ConvertingSink& sink, const LayerTally& layers, const Options& options) {
  std::uint64_t areas = 0;
  std::uint64_t lines = 0;
  for (const OutputLayer& layer : layers.Layers()) {
    if (layer.areas == 0 && layer.lines == 0) continue;
    ReportCount(Concat("Layer ", layer.name, ": "), Concat(WideIntToText(layer.areas), " areas, ",
                                                           WideIntToText(layer.lines), " lines"));
    areas += layer.areas;
    lines += layer.lines;
  }
  for (std::size_t i = 0; i < sink.skipped.size(); ++i) {
    if (sink.skipped[i] == 0) continue;
    auto kind = static_cast<SkipKind>(i);
    scenery::ShortText text =
        Concat("skipped ", WideIntToText(sink.skipped[i]), " ", SkipKindWords(kind));
    if (IsLossKind(kind)) {
      ReportWarning(text);
    } else {
      ReportCount("Skipped: ", Concat(WideIntToText(sink.skipped[i]), " ", SkipKindWords(kind)));
    }
  }
  for (const LayerMapping* unused : layers.UnusedMappings()) {
    ReportWarning(Concat("no layer \"", unused->name, "\" in ", options.inPath, ": --layer ",
                         unused->name, "=", unused->key, " was not used"));
  }
  if (areas == 0 && lines == 0) ReportWarning("the drawing gave no areas and no lines");
  ReportCount(Concat("Written to ", options.outPath, ": "),
              Concat(WideIntToText(areas), " areas, ", WideIntToText(lines), " lines"));
}

}  // namespace

int RunConversion(const Options& options) {
  GdalMessages messages;
  GDALDataset* dataset = OpenDrawing(options.inPath);
  if (dataset == nullptr) {
    ReportError(Concat("cannot read drawing ", options.inPath,
                       messages.Failed() ? Concat(": ", messages.FirstFailure()).view() : ""));
    return kExitUnreadableInput;
  }
  struct Closer {
    GDALDataset* dataset;
    ~Closer() { CloseDrawing(dataset); }
  } closer{dataset};
  if (dataset->GetLayerCount() == 0) {
    ReportError(Concat("drawing ", options.inPath, " holds no vector layers"));
    return kExitUnreadableInput;
  }
  if (SameFile(options.inPath, options.outPath)) {
    ReportError(Concat("OUT ", options.outPath, " is the drawing being read"));
    return kExitUnwritableOutput;
  }
  scenery::OutputFile out;
  if (options.outPath.size() > scenery::ShortText::kCapacity || !out.Create(options.outPath)) {
    ReportError(Concat("cannot create ", options.outPath));
    return kExitUnwritableOutput;
  }
  ReportLine(Concat("Reading ", options.inPath));
  R12Writer writer(out);
  LayerTally layers(options.mappings);
  ConvertingSink sink(writer, layers);
  try {
    writer.WriteStart();
    WalkDrawing(*dataset, WalkOptions{options.arcStep, options.hatchAreas}, sink);
    writer.WriteEnd();
    if (messages.Failed()) {
      RemoveOutput(out, options.outPath);
      ReportError(Concat("cannot read drawing ", options.inPath, ": ", messages.FirstFailure()));
      return kExitUnreadableInput;
    }
    if (!out.Close()) throw scenery::FileWriteError(options.outPath);
  } catch (const scenery::FileWriteError&) {
    RemoveOutput(out, options.outPath);
    ReportError(Concat("disk write error writing ", options.outPath));
    return kExitUnwritableOutput;
  }
  ReportResult(sink, layers, options);
  return kExitOk;
}

}  // namespace prepdxf
