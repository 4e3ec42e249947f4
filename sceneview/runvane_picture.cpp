// The picture of what runvane exports for one CFG file.
#include "runvane_picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "colour_code.h"
#include "config.h"
#include "console.h"
#include "console_messages.h"
#include "dot_spacing.h"
#include "dxf_reader.h"
#include "emitter_common.h"
#include "feature_looks.h"
#include "layer_table.h"
#include "legend.h"
#include "painters.h"
#include "picture_frame.h"
#include "picture_output.h"
#include "svg_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace {

namespace console = scenery::console;
using runvane::ConfigSettings;
using runvane::Layer;
using runvane::LayerJob;
using runvane::LayerRow;
using runvane::OutputSyntax;
using scenery::Concat;
using scenery::ShortText;

// The output whose blocks the picture shows: the first that runvane writes.
struct ShownPass {
  OutputSyntax syntax;
  const runvane::PassLayerOrder* order;
  std::string_view name;
};

ShownPass FirstPass(const ConfigSettings& settings) {
  if (settings.output.given) return {OutputSyntax::Scasm, &runvane::kScasmLayerOrder, "SCASM"};
  if (settings.smOutput.given) {
    return {OutputSyntax::SceneryMaker, &runvane::kScasmLayerOrder, "Scenery Maker"};
  }
  return {OutputSyntax::BglComp, &runvane::kBglCompLayerOrder, "BglComp"};
}

// The width in metres as the pass writes it: cut to six characters, except
// in the Scenery Maker roads, which write it whole. Empty when that is no
// number the picture can draw.
std::optional<double> WrittenWidth(const LayerJob& job, Layer layer) {
  const bool whole = job.syntax == OutputSyntax::SceneryMaker && layer == Layer::Roads;
  const ShortText text = whole ? job.width : scenery::PadLeft(job.width, 6);
  std::string_view digits = scenery::TrimLeadingView(text);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  double value = 0.0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      !std::isfinite(value) || value < 0.0) {
    return std::nullopt;
  }
  return value;
}

// The stroke width of a line layer; a width that is no number is drawn 1 m
// wide. The dots follow the frame, which is not known while the extent is
// measured.
double StrokeWidth(const LayerJob& job, Layer layer, const PictureFrame* frame) {
  switch (DrawnAs(layer)) {
    case Drawn::Area:
      return 0.0;
    case Drawn::Dots:
      return frame != nullptr ? kDotPixels / frame->PixelsPerMetre() : 0.0;
    case Drawn::Stroke:
      if (layer == Layer::MarkingLines) return kMarkingLineWidth;
      return WrittenWidth(job, layer).value_or(1.0);
  }
  return 0.0;
}

ShortText LayerColour(const LayerJob& job) {
  return job.fixedColour.empty() ? job.colour : job.fixedColour;
}

void ScanLayer(const LayerJob& job, Layer layer, scenery::PolylineSink& areas,
               scenery::SegmentSink& strokes) {
  runvane::RewindDrawing(job);
  if (DrawnAs(layer) == Drawn::Area) {
    scenery::ScanPolylines(*job.dxfFile, job.layerKey, areas);
  } else {
    scenery::ScanLineEntities(*job.dxfFile, job.layerKey, strokes);
  }
}

void OpenGroup(scenery::OutputFile& out, const LayerJob& job, Layer layer,
               const PictureFrame& frame) {
  const ShortText colour = RgbText(ColourOfCode(LayerColour(job)));
  const std::string_view title = runvane::LayerRowOf(layer).title;
  const Drawn drawn = DrawnAs(layer);
  if (drawn == Drawn::Area) {
    out.Line("<g id=\"", IdText(title), "\" fill=\"", colour, "\">");
    return;
  }
  out.Line("<g id=\"", IdText(title), "\" fill=\"", drawn == Drawn::Dots ? colour : "none",
           "\" stroke=\"", colour, "\" stroke-width=\"", Num(StrokeWidth(job, layer, &frame)),
           "\" stroke-linecap=\"round\">");
}

std::uint64_t PaintLayer(scenery::OutputFile& out, const LayerJob& job, Layer layer,
                         const PictureFrame& frame) {
  OpenGroup(out, job, layer, frame);
  AreaPainter areas(out, false);
  StrokePainter strokes(out);
  const DotRule rule{job.layerName, job.dotCount, job.syntax, StrokeWidth(job, layer, &frame)};
  DotPainter dots(out, rule);
  scenery::SegmentSink& lines =
      DrawnAs(layer) == Drawn::Dots ? static_cast<scenery::SegmentSink&>(dots) : strokes;
  ScanLayer(job, layer, areas, lines);
  out.Line("</g>");
  switch (DrawnAs(layer)) {
    case Drawn::Area:
      return areas.Count();
    case Drawn::Dots:
      return dots.Count();
    case Drawn::Stroke:
      return strokes.Count();
  }
  return 0;
}

// "46d 12m 30.5s N, 7d 19m 45.2s E", the six values as the CFG gives them.
ShortText PositionText(const ConfigSettings& s) {
  return Concat(s.degLat.value, "d ", s.minLat.value, "m ", s.secLat.value, "s ",
                s.south ? "S" : "N", ", ", s.degLon.value, "d ", s.minLon.value, "m ",
                s.secLon.value, "s ", s.west ? "W" : "E");
}

// The keyword and its value, " (default)" when the check filled it in;
// nothing where the layer has no such keyword.
void AddKey(std::array<std::string_view, 40>& pieces, std::size_t& used,
            const ConfigSettings& settings, scenery::ConfigValue ConfigSettings::*key,
            std::string_view after = {}) {
  if (key == nullptr) return;
  const scenery::ConfigValue& value = settings.*key;
  if (used > 0) pieces[used++] = ", ";
  pieces[used++] = runvane::KeywordOf(key).name;
  pieces[used++] = " ";
  pieces[used++] = value.given || !value.value.empty() ? std::string_view(value.value) : "absent";
  pieces[used++] = after;
  if (!value.given && !value.value.empty()) pieces[used++] = " (default)";
}

void WriteFeatureRow(scenery::OutputFile& out, int row, Layer layer, const LayerJob& job,
                     const ConfigSettings& settings, std::optional<std::uint64_t> count) {
  const LayerRow& layerRow = runvane::LayerRowOf(layer);
  std::array<std::string_view, 40> keys{};
  std::size_t used = 0;
  const ShortText colourCode = LayerColour(job);
  const ShortText colourName = Concat(" ", scenery::ColourCode(colourCode));
  if (!job.fixedColour.empty()) {
    keys[used++] = "colour fixed ";
    keys[used++] = colourCode;
    keys[used++] = colourName;
  }
  AddKey(keys, used, settings, layerRow.colour, std::string_view(colourName));
  if (job.textureGiven) AddKey(keys, used, settings, layerRow.texture);
  if (job.brightnessGiven) AddKey(keys, used, settings, layerRow.brightness);
  AddKey(keys, used, settings, layerRow.dots);
  const bool widthDrawn = layerRow.width == nullptr || WrittenWidth(job, layer).has_value();
  AddKey(keys, used, settings, layerRow.width,
         widthDrawn ? " m" : " m (no number: drawn 1 m wide)");
  const std::span<const std::string_view> keyPieces(keys.data(), used);

  if (!count) {
    WriteLegendRow(out, row, {SwatchKind::Excluded, kInk},
                   {layerRow.title, ": excluded by ", runvane::KeywordOf(layerRow.excludedBy).name},
                   keyPieces);
    return;
  }
  const Rgb colour = ColourOfCode(colourCode);
  const Drawn drawn = DrawnAs(layer);
  const SwatchKind kind = drawn == Drawn::Area   ? SwatchKind::Fill
                          : drawn == Drawn::Dots ? SwatchKind::Dots
                                                 : SwatchKind::Stroke;
  WriteLegendRow(out, row, {kind, colour},
                 {layerRow.title, ": ", scenery::WideIntToText(*count), layerRow.reportWords},
                 keyPieces);
}

}  // namespace

void DrawRunvanePicture(std::string_view cfgFileName, std::string_view pictureName) {
  ConfigSettings settings;
  runvane::ReadConfiguration(cfgFileName, settings);
  runvane::CheckConfiguration(settings, cfgFileName);
  scenery::DxfReader dxf;
  if (!dxf.Open(settings.input.value)) {
    runvane::FatalError(Concat("Unable to open input file ", settings.input.value));
  }

  const ShownPass pass = FirstPass(settings);
  LayerJob passJob = runvane::FillPassJob(settings, pass.syntax, dxf);

  // The extent first: the picture's frame is written before its first feature.
  Bounds bounds;
  ExtentSink extent(bounds);
  double halfStroke = 0.0;
  for (Layer layer : *pass.order) {
    if (runvane::LayerExcluded(layer, settings)) continue;
    const LayerJob job = runvane::FillLayerJob(layer, settings, passJob);
    const std::uint64_t before = extent.Entities();
    ScanLayer(job, layer, extent, extent);
    if (extent.Entities() == before) continue;
    halfStroke = std::max(halfStroke, StrokeWidth(job, layer, nullptr) / 2);
    // A dot count of -1 fails whatever the stroke: before the picture is
    // created, so that an earlier picture stays whole.
    if (DrawnAs(layer) == Drawn::Dots && !runvane::DotStep(0, 0, 0, 0, job.dotCount)) {
      runvane::DotCountError(job.layerName);
    }
  }
  NoteLargeDrawing(extent.Entities());

  scenery::OutputFile out;
  if (!CreatePicture(out, pictureName, dxf.FileName(), cfgFileName)) {
    runvane::FatalError(Concat("Unable to write picture file ", pictureName));
  }
  passJob.outFile = &out;
  const PictureFrame frame = FrameFor(bounds, halfStroke);
  WritePictureStart(out, frame);
  std::array<std::optional<std::uint64_t>, 8> counts{};
  for (Layer layer : *pass.order) {
    if (runvane::LayerExcluded(layer, settings)) continue;
    const LayerJob job = runvane::FillLayerJob(layer, settings, passJob);
    const std::uint64_t count = PaintLayer(out, job, layer, frame);
    counts[static_cast<std::size_t>(layer)] = count;
    runvane::ReportProcessed(count, job.reportWords);
  }
  const ShortText position = PositionText(settings);
  WriteDrawingEnd(out, frame, position);

  WriteLegendStart(out, {"runvane: ", settings.input.value},
                   {"As the ", pass.name,
                    " output has it: its layer order (later over earlier) "
                    "and its dot steps"});
  int row = 0;
  for (Layer layer : *pass.order) {
    const LayerJob job = runvane::FillLayerJob(layer, settings, passJob);
    WriteFeatureRow(out, row++, layer, job, settings, counts[static_cast<std::size_t>(layer)]);
  }
  WriteLegendNote(out, 0, {"Reference point at 0,0: ", position});
  WriteLegendNote(out, 1,
                  {"HEIGHT ", settings.height.value, ", SCALE ", settings.scale.value,
                   ", ROTATION ", settings.rotation.value});
  WriteLegendNote(out, 2, {"Drawing units as metres, Y axis up; SCALE and ROTATION not applied"});
  WriteLegendEnd(out);
  WritePictureEnd(out);
  FinishPicture(out,
                [&] { runvane::FatalError(Concat("Unable to close picture file ", pictureName)); });
}

}  // namespace sceneview
