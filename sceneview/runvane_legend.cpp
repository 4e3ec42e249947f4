// The legend rows of runvane's picture.
#include "runvane_legend.h"

#include <array>
#include <span>
#include <string_view>

#include "colour_code.h"
#include "config_values.h"
#include "feature_looks.h"
#include "layer_widths.h"
#include "legend.h"
#include "palette.h"
#include "svg_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace {

using runvane::ConfigSettings;
using runvane::Layer;
using runvane::LayerJob;
using runvane::LayerRow;
using runvane::ValueKind;
using scenery::ConfigValue;
using scenery::ShortText;

// The pieces of a row's line of keys, in order.
class KeyPieces {
 public:
  explicit KeyPieces(const ConfigSettings& settings) : settings_(settings) {}

  void Add(std::string_view piece) { pieces_[used_++] = piece; }

  // The keyword and its value, and `after` it; then in brackets what the
  // value is not, for a `kind` the syntaxes check, and `drawn`, what the
  // picture makes of it; " (default)" when the check filled it in. Nothing
  // where the layer has no such keyword.
  void AddKey(ConfigValue ConfigSettings::*key, std::string_view after = {},
              std::optional<ValueKind> kind = {}, std::string_view drawn = {}) {
    if (key == nullptr) return;
    const ConfigValue& value = settings_.*key;
    if (used_ > 0) Add(", ");
    Add(runvane::KeywordOf(key).name);
    Add(" ");
    Add(value.given || !value.value.empty() ? std::string_view(value.value) : "absent");
    Add(after);
    const std::string_view fault = kind ? runvane::ValueFault(*kind, value.value) : "";
    if (!fault.empty() || !drawn.empty()) {
      Add(" (");
      Add(fault);
      if (!fault.empty() && !drawn.empty()) Add(", ");
      Add(drawn);
      Add(")");
    }
    if (!value.given && !value.value.empty()) Add(" (default)");
  }

  std::span<const std::string_view> Pieces() const { return {pieces_.data(), used_}; }

 private:
  const ConfigSettings& settings_;
  std::array<std::string_view, 64> pieces_{};
  std::size_t used_ = 0;
};

}  // namespace

void WriteFeatureRow(scenery::OutputFile& out, int row, Layer layer, const LayerJob& job,
                     const ConfigSettings& settings, std::optional<std::uint64_t> count,
                     double widest) {
  const LayerRow& layerRow = runvane::LayerRowOf(layer);
  KeyPieces keys(settings);
  const ShortText colourCode = LayerColour(job);
  const ShortText colourName = scenery::Concat(" ", scenery::ColourCode(colourCode));
  if (!job.fixedColour.empty()) {
    keys.Add("colour fixed ");
    keys.Add(colourCode);
    keys.Add(colourName);
  }
  keys.AddKey(layerRow.colour, colourName, ValueKind::Colour);
  if (job.textureGiven) keys.AddKey(layerRow.texture);
  if (job.brightnessGiven) keys.AddKey(layerRow.brightness, {}, ValueKind::Brightness);
  keys.AddKey(layerRow.dots);
  // What the picture makes of the width, where it draws any stroke.
  ShortText drawn;
  if (layerRow.width != nullptr && count.value_or(0) > 0) {
    const std::optional<double> written = WrittenWidth(job, layer);
    if (!written) drawn = "drawn 1 m wide";
    if (written && *written > widest) {
      drawn = scenery::Concat("drawn ", Num(widest), " m wide");
    }
  }
  keys.AddKey(layerRow.width, " m", ValueKind::Width, drawn);

  if (!count) {
    WriteLegendRow(out, row, {SwatchKind::Excluded, kInk},
                   {layerRow.title, ": excluded by ", runvane::KeywordOf(layerRow.excludedBy).name},
                   keys.Pieces());
    return;
  }
  const Rgb colour = ColourOfCode(colourCode);
  const Drawn drawnAs = DrawnAs(layer);
  const SwatchKind kind = drawnAs == Drawn::Area   ? SwatchKind::Fill
                          : drawnAs == Drawn::Dots ? SwatchKind::Dots
                                                   : SwatchKind::Stroke;
  WriteLegendRow(out, row, {kind, colour},
                 {layerRow.title, ": ", scenery::WideIntToText(*count), layerRow.reportWords},
                 keys.Pieces());
}

ShortText PositionText(const ConfigSettings& s) {
  return scenery::Concat(s.degLat.value, "d ", s.minLat.value, "m ", s.secLat.value, "s ",
                         s.south ? "S" : "N", ", ", s.degLon.value, "d ", s.minLon.value, "m ",
                         s.secLon.value, "s ", s.west ? "W" : "E");
}

}  // namespace sceneview
