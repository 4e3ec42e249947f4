// The widths that runvane's line layers are drawn with.
#include "layer_widths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "feature_looks.h"
#include "painters.h"
#include "text_helpers.h"

namespace sceneview {

using runvane::Layer;
using runvane::OutputSyntax;

// Turns a layer's configured width into the stroke width in metres. StrokeWidth asks DrawnAs how
// the layer is drawn and calls WrittenWidth only for strokes other than the marking lines. A width
// that does not parse becomes 1 m, and the cap is applied after that.
std::optional<double> WrittenWidth(const runvane::LayerJob& job, Layer layer) {
  const bool whole = job.syntax == OutputSyntax::SceneryMaker && layer == Layer::Roads;
  const scenery::ShortText text = whole ? job.width : scenery::PadLeft(job.width, 6);
  std::string_view digits = scenery::TrimLeadingView(text);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  double value = 0.0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text has to be consumed, so "12x" is refused although from_chars reads 12 from it;
  // from_chars also accepts "inf", "nan" and "-3", hence the further tests.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      !std::isfinite(value) || value < 0.0) {
    return std::nullopt;
  }
  return value;
}

double StrokeWidth(const runvane::LayerJob& job, Layer layer, const PictureFrame* frame,
                   double widest) {
  switch (DrawnAs(layer)) {
    case Drawn::Area:
      return 0.0;
    case Drawn::Dots:
      // With a frame 1600 m wide the scale is 0.5 pixels per metre, so 4 pixels become 8 m.
      return frame != nullptr ? kDotPixels / frame->PixelsPerMetre() : 0.0;
    case Drawn::Stroke:
      if (layer == Layer::MarkingLines) return kMarkingLineWidth;
      return std::min(WrittenWidth(job, layer).value_or(1.0), widest);
  }
  return 0.0;
}

}  // namespace sceneview
