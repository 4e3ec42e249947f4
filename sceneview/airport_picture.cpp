// The picture of what tarnook exports for one Airport CFG file.
#include "airport_picture.h"

#include <array>
#include <optional>

#include "airport_config.h"
#include "airport_files.h"
#include "airport_messages.h"
#include "drawing_layout.h"
#include "dxf_reader.h"
#include "file_errors.h"
#include "legend.h"
#include "message_text.h"
#include "painters.h"
#include "picture_frame.h"
#include "picture_output.h"
#include "polygon_groups.h"
#include "svg_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace {

using scenery::Concat;
using scenery::ConfigValue;
using scenery::ShortText;
using tarnook::AirportSettings;
using tarnook::PolygonGroup;

// Draws the polygon groups of an airport drawing as an SVG picture with a legend, reading the
// drawing once per group in each of two passes. The first pass gathers bounds and the number of
// entities, because the frame and the choice of titles must be settled before any shape is
// written; the second paints. Each scan begins with Rewind, which returns the reader to the start
// and applies the airport's coordinate limits. Painting also fills the counts that the legend rows
// show, matched to the groups by index.
void Rewind(scenery::DxfReader& dxf, const AirportSettings& settings) {
  if (!scenery::RewindDxf(dxf)) {
    tarnook::AirportFatalError(
        "006", scenery::MessageText(tarnook::kCannotOpenInput, settings.input.value));
  }
  dxf.LimitCoordinates(tarnook::kAirportCoordinates);
}

// The group holds pointers to members of the settings, so one function serves every group. A given
// texture wins over the colour, and a colour the picture does not know falls back to
// kUnknownAirportColour.
ShortText GroupFill(const AirportSettings& settings, const PolygonGroup& group) {
  if ((settings.*group.texture).given) return "url(#texture)";
  return RgbText(AirportColour((settings.*group.colour).value).value_or(kUnknownAirportColour));
}

// What the legend adds to a colour: what it is not, that the picture does
// not know it, or that it is the default.
std::array<std::string_view, 3> ColourMark(const ConfigValue& colour, bool known) {
  // The order matters: a fault is named first, then a colour that is merely unknown, and only a
  // known one can be marked as the default. Unused pieces stay empty, so the caller can join all
  // three without a test.
  const std::string_view fault = tarnook::AirportColourFault(colour.value);
  if (!fault.empty()) return {" (", fault, ")"};
  if (!known) return {" (not a colour the picture knows)", "", ""};
  return {colour.given ? "" : " (default)", "", ""};
}

void WriteGroupRow(scenery::OutputFile& out, int row, const AirportSettings& settings,
                   const PolygonGroup& group, std::uint64_t count) {
  const ConfigValue& texture = settings.*group.texture;
  const ConfigValue& colour = settings.*group.colour;
  const std::optional<Rgb> known = AirportColour(colour.value);
  // Both key texts are named arrays because the row receives only a span over one of them, which
  // must stay valid during the call.
  const std::array<std::string_view, 4> textureKeys = {
      tarnook::TextureKeyword(group), " ", texture.value, " (a texture: drawn hatched)"};
  const std::array<std::string_view, 3> mark = ColourMark(colour, known.has_value());
  const std::array<std::string_view, 6> colourKeys = {
      tarnook::ColourKeyword(group), " ", colour.value, mark[0], mark[1], mark[2]};
  // Follows the same precedence as GroupFill, so the swatch matches what was painted.
  const Swatch swatch = texture.given
                            ? Swatch{SwatchKind::Texture, kInk}
                            : Swatch{SwatchKind::Fill, known.value_or(kUnknownAirportColour)};
  WriteLegendRow(out, row, swatch,
                 {group.title, " (Airport layer ", group.layerNumber,
                  "): ", scenery::WideIntToText(count), " polygon(s)"},
                 texture.given ? std::span<const std::string_view>(textureKeys)
                               : std::span<const std::string_view>(colourKeys));
}

void PaintGroups(scenery::OutputFile& out, scenery::DxfReader& dxf, const AirportSettings& settings,
                 bool titled, std::array<std::uint64_t, 3>& counts) {
  // SVG paints later elements over earlier ones, so the order of this table decides which group
  // covers another.
  for (std::size_t i = 0; i < tarnook::kPolygonGroups.size(); ++i) {
    const PolygonGroup& group = tarnook::kPolygonGroups[i];
    // The fill is set on the group element, from which the shapes inside inherit it.
    out.Line("<g id=\"", IdText(group.title), "\" fill=\"", GroupFill(settings, group), "\">");
    Rewind(dxf, settings);
    // A null reader stands for a picture without shape titles.
    const ShapeTitles titles{titled ? &dxf : nullptr, group.title};
    AreaPainter areas(out, true, titles);
    scenery::ScanPolylines(dxf, group.layerKey, areas);
    out.Line("</g>");
    counts[i] = areas.Count();
  }
}

}  // namespace

void DrawAirportPicture(std::string_view cfgFileName, std::string_view pictureName) {
  AirportSettings settings = tarnook::ReadAirportConfig(cfgFileName);
  tarnook::CheckAirportConfig(settings, cfgFileName);
  tarnook::WarnOfUnusableColours(settings);
  scenery::DxfReader dxf;
  tarnook::OpenAirportDrawing(settings, dxf);
  scenery::WarnIfNotInFixedLayout(settings.input.value);
  // These stand outside the try block because the legend and the scale still need them after
  // painting.
  scenery::OutputFile out;
  std::array<std::uint64_t, 3> counts{};
  PictureFrame frame;
  bool titled = true;
  try {
    Bounds bounds;
    // One sink serves all groups, so the bounds enclose every group and the entity count is their
    // sum.
    ExtentSink extent(bounds);
    for (const PolygonGroup& group : tarnook::kPolygonGroups) {
      Rewind(dxf, settings);
      scenery::ScanPolylines(dxf, group.layerKey, extent);
    }
    NoteLargeDrawing(extent.Entities());
    titled = ShapesTitled(extent.Entities());
    // Created only after the first pass, so a bad coordinate found there ends the run before the
    // picture file is made.
    if (!CreatePicture(out, pictureName, dxf.FileName(), cfgFileName)) {
      tarnook::AirportFatalError("005",
                                 scenery::MessageText(tarnook::kCannotOpenOutput, pictureName));
    }
    frame = FrameFor(bounds, 0.0);
    WritePictureStart(out, frame);
    PaintGroups(out, dxf, settings, titled, counts);
  } catch (const scenery::CoordinateError& error) {
    // An error in the first pass comes before the file is open; one in the second leaves a part of
    // the picture, which is written out before the error is reported.
    if (out.IsOpen()) out.Flush();
    tarnook::InvalidNumberError(settings.input.value, error);
  }
  WriteDrawingEnd(out, frame, "(the Airport configuration gives no reference point)");
  WriteLegendStart(out, {"tarnook: ", settings.input.value},
                   {"The Airport file's polygon groups in their export order (later over "
                    "earlier)"});
  // Uses the same index as PaintGroups, so each row shows the count of its own group.
  for (std::size_t i = 0; i < tarnook::kPolygonGroups.size(); ++i) {
    WriteGroupRow(out, static_cast<int>(i), settings, tarnook::kPolygonGroups[i], counts[i]);
  }
  WriteLegendNote(out, 0, {"Drawing units as metres, Y axis up (north), as drawn"});
  // Takes the second note row, below the note on units, and appears only when the number of
  // entities ruled titles out.
  if (!titled) WriteLegendNote(out, 1, {UntitledNote()});
  WriteLegendEnd(out);
  WriteScaleAndNorth(out, frame);
  WritePictureEnd(out);
  // The error report is passed in as a function, which keeps tarnook's own code and message for a
  // picture that cannot be closed.
  FinishPicture(out, [&] {
    tarnook::AirportFatalError("008",
                               scenery::MessageText(tarnook::kCannotCloseOutput, pictureName));
  });
}

}  // namespace sceneview
