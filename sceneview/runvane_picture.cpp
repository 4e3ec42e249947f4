// The picture of what runvane exports for one CFG file.
#include "runvane_picture.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cfg_files.h"
#include "config.h"
#include "config_values.h"
#include "console_messages.h"
#include "dot_spacing.h"
#include "drawing_layout.h"
#include "dxf_reader.h"
#include "emitter_common.h"
#include "feature_looks.h"
#include "layer_table.h"
#include "layer_widths.h"
#include "legend.h"
#include "message_text.h"
#include "painters.h"
#include "picture_frame.h"
#include "picture_output.h"
#include "runvane_legend.h"
#include "svg_text.h"

namespace sceneview {

namespace {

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
  // Points at one of the shared layer-order tables, not a copy. The measuring, painting and legend
  // loops all walk this same table, so legend rows follow the painting order.
  const runvane::PassLayerOrder* order;
  std::string_view name;
};

// Tests the outputs in a fixed order and stops at the first one given: with both `output` and
// `smOutput` set, the picture shows SCASM. Scenery Maker shares SCASM's layer order. BglComp is
// the fallback and its own setting is not tested here.
ShownPass FirstPass(const ConfigSettings& settings) {
  if (settings.output.given) return {OutputSyntax::Scasm, &runvane::kScasmLayerOrder, "SCASM"};
  if (settings.smOutput.given) {
    return {OutputSyntax::SceneryMaker, &runvane::kScasmLayerOrder, "Scenery Maker"};
  }
  return {OutputSyntax::BglComp, &runvane::kBglCompLayerOrder, "BglComp"};
}

// Feeds one layer's shapes to exactly one of the two sinks, chosen by DrawnAs; the other is left
// untouched. One object may therefore serve as both, as the extent scan does.
void ScanLayer(const LayerJob& job, Layer layer, scenery::PolylineSink& areas,
               scenery::SegmentSink& strokes) {
  // All layers read through the same open drawing, and each is scanned once to measure and once to
  // paint, so every scan has to start again from the beginning.
  runvane::RewindDrawing(job);
  if (DrawnAs(layer) == Drawn::Area) {
    scenery::ScanPolylines(*job.dxfFile, job.layerKey, areas);
  } else {
    scenery::ScanLineEntities(*job.dxfFile, job.layerKey, strokes);
  }
}

// Writes the opening tag only; PaintLayer writes the matching close after the scan. Colour and
// stroke width stand on the group, so they hold for all the layer's shapes.
void OpenGroup(scenery::OutputFile& out, const LayerJob& job, Layer layer,
               const PictureFrame& frame, double widest) {
  const ShortText colour = RgbText(ColourOfCode(LayerColour(job)));
  const std::string_view title = runvane::LayerRowOf(layer).title;
  const Drawn drawn = DrawnAs(layer);
  if (drawn == Drawn::Area) {
    out.Line("<g id=\"", IdText(title), "\" fill=\"", colour, "\">");
    return;
  }
  out.Line("<g id=\"", IdText(title), "\" fill=\"", drawn == Drawn::Dots ? colour : "none",
           "\" stroke=\"", colour, "\" stroke-width=\"",
           Num(StrokeWidth(job, layer, &frame, widest)), "\" stroke-linecap=\"round\">");
}

// How the picture draws what the extent scan found.
struct Drawing {
  PictureFrame frame;
  double widest;  // the widest stroke drawn
  bool titled;    // the shapes carry titles
};

// Builds a painter for each way of drawing, though the scan reaches only one. The count returned
// must come from that same painter, hence the second look at DrawnAs after the scan.
std::uint64_t PaintLayer(scenery::OutputFile& out, const LayerJob& job, Layer layer,
                         const Drawing& drawing) {
  const PictureFrame& frame = drawing.frame;
  OpenGroup(out, job, layer, frame, drawing.widest);
  const ShapeTitles titles{drawing.titled ? job.dxfFile : nullptr,
                           runvane::LayerRowOf(layer).title};
  AreaPainter areas(out, false, titles);
  StrokePainter strokes(out, titles);
  // The same width OpenGroup put on the group, computed from the same arguments; change both
  // together.
  const DotRule rule{job.layerName, job.dotCount, job.syntax,
                     StrokeWidth(job, layer, &frame, drawing.widest)};
  DotPainter dots(out, rule, titles);
  // The cast gives both branches a common type: DotPainter and StrokePainter are different
  // classes, and the conditional needs one type to bind the reference to.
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

// The width keywords of the layers whose strokes are wider than `widest`:
// "TAXYWIDTH, ROADWIDTH"; empty when none is.
ShortText NarrowedWidths(const std::array<double, 8>& strokes, double widest) {
  ShortText names;
  for (Layer layer : runvane::kAllLayers) {
    const LayerRow& row = runvane::LayerRowOf(layer);
    // `strokes` is indexed by the layer's enum value, not by drawing order. With widths of 30 and
    // 50 and `widest` 40, only the second layer is named.
    if (row.width == nullptr || !(strokes[static_cast<std::size_t>(layer)] > widest)) continue;
    names = names.empty() ? ShortText(runvane::KeywordOf(row.width).name)
                          : Concat(names, ", ", runvane::KeywordOf(row.width).name);
  }
  return names;
}

}  // namespace

// Works in two passes over the drawing: the first gathers bounds, entity count and stroke widths,
// the second paints with the frame made from them. Configuration and drawing are dealt with before
// the picture is created, so a fatal end there comes before CreatePicture.
void DrawRunvanePicture(std::string_view cfgFileName, std::string_view pictureName) {
  ConfigSettings settings;
  runvane::ReadConfiguration(cfgFileName, settings);
  runvane::CheckConfiguration(settings, cfgFileName);
  runvane::WarnOfUnusableValues(settings);
  scenery::DxfReader dxf;
  runvane::OpenDrawing(settings, dxf);
  scenery::WarnIfNotInFixedLayout(settings.input.value);

  const ShownPass pass = FirstPass(settings);
  LayerJob passJob = runvane::FillPassJob(settings, pass.syntax, dxf);

  // The extent first: the picture's frame is written before its first feature.
  Bounds bounds;
  // Keeps adding to `bounds` across the layers, so `bounds` is complete only after the loop below.
  ExtentSink extent(bounds);
  std::array<double, 8> strokes{};  // the width of each layer that draws strokes
  for (Layer layer : *pass.order) {
    if (runvane::LayerExcluded(layer, settings)) continue;
    const LayerJob job = runvane::FillLayerJob(layer, settings, passJob);
    const std::uint64_t before = extent.Entities();
    ScanLayer(job, layer, extent, extent);
    // An unchanged total means the layer had nothing to draw: its width stays 0 and cannot enlarge
    // the frame, and its dot count is not tested.
    if (extent.Entities() == before) continue;
    // No frame exists yet, so none is passed, and kAnyWidth stands in for the limit.
    // NarrowedWidths later compares these widths with `widest`.
    strokes[static_cast<std::size_t>(layer)] = StrokeWidth(job, layer, nullptr, kAnyWidth);
    // A dot count of -1 fails whatever the stroke: before the picture is
    // created, so that an earlier picture stays whole.
    if (DrawnAs(layer) == Drawn::Dots && !runvane::DotStep(0, 0, 0, 0, job.dotCount)) {
      runvane::DotCountError(job.layerName);
    }
  }
  NoteLargeDrawing(extent.Entities());

  scenery::OutputFile out;
  if (!CreatePicture(out, pictureName, dxf.FileName(), cfgFileName)) {
    runvane::FatalError(scenery::MessageText("Unable to write picture file ", pictureName));
  }
  // Set before the painting loop because each layer's job is filled from `passJob`.
  passJob.outFile = &out;
  const double widest = WidestDrawnStroke(bounds);
  // A stroke reaches half its width to either side of its line, so the frame is given half the
  // widest one. Strokes up to 30 with a limit of 100 give 15; strokes up to 250 are held to 100
  // and give 50.
  const double widestStroke = std::min(*std::max_element(strokes.begin(), strokes.end()), widest);
  const Drawing drawing{FrameFor(bounds, widestStroke / 2), widest,
                        ShapesTitled(extent.Entities())};
  WritePictureStart(out, drawing.frame);
  // An empty entry marks an excluded layer and 0 a layer painted without shapes; WriteFeatureRow
  // words the two differently.
  std::array<std::optional<std::uint64_t>, 8> counts{};
  for (Layer layer : *pass.order) {
    if (runvane::LayerExcluded(layer, settings)) continue;
    const LayerJob job = runvane::FillLayerJob(layer, settings, passJob);
    const std::uint64_t count = PaintLayer(out, job, layer, drawing);
    counts[static_cast<std::size_t>(layer)] = count;
    runvane::ReportProcessed(count, job.reportWords);
  }
  const ShortText position = PositionText(settings);
  WriteDrawingEnd(out, drawing.frame, position);

  WriteLegendStart(out, {"runvane: ", settings.input.value},
                   {"As the ", pass.name,
                    " output has it: its layer order (later over earlier) "
                    "and its dot steps"});
  int row = 0;
  // Excluded layers are not skipped here: each still gets a row, which names the keyword that
  // excluded it.
  for (Layer layer : *pass.order) {
    const LayerJob job = runvane::FillLayerJob(layer, settings, passJob);
    WriteFeatureRow(out, row++, layer, job, settings, counts[static_cast<std::size_t>(layer)],
                    widest);
  }
  // Counting up with each note written leaves no gap when an optional one is absent: the untitled
  // note is number 3, or 4 after a note on narrowed widths.
  int note = 0;
  WriteLegendNote(out, note++, {"Reference point at 0,0: ", position});
  WriteLegendNote(out, note++,
                  {"HEIGHT ", settings.height.value, ", SCALE ", settings.scale.value,
                   ", ROTATION ", settings.rotation.value});
  WriteLegendNote(out, note++,
                  {"Drawing units as metres, Y axis up; SCALE and ROTATION not applied"});
  const ShortText narrowed = NarrowedWidths(strokes, widest);
  if (!narrowed.empty()) {
    WriteLegendNote(out, note++,
                    {narrowed, " wider than the drawing: drawn ", Num(widest), " m wide"});
  }
  if (!drawing.titled) WriteLegendNote(out, note++, {UntitledNote()});
  WriteLegendEnd(out);
  WriteScaleAndNorth(out, drawing.frame);
  WritePictureEnd(out);
  // The callback holds `pictureName` by reference, so it must run before this function returns.
  FinishPicture(out, [&] {
    runvane::FatalError(scenery::MessageText("Unable to close picture file ", pictureName));
  });
}

}  // namespace sceneview
