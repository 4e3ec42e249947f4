// The eight feature layers and the configuration values of their jobs.
#include "layer_table.h"

#include "dot_spacing.h"
#include "emitters.h"
#include "reference_point.h"

namespace runvane {

namespace {

using S = ConfigSettings;
using scenery::EntityKind;

// In the order of the Layer enumeration.
constexpr std::array<LayerRow, 8> kLayers = {{
    {.emitter = EmitAreaPolygons,
     .excludedBy = &S::excludeAprons,
     .layerName = "APRON",
     .layerKey = "4",
     .layerNumber = "6",
     .entities = EntityKind::Polyline,
     .title = "APRONS",
     .titleLineLength = 76,
     .reportWords = " apron type polygon(s)",
     .columnWidth = 10,
     .fixedColour = "",
     .colour = &S::aprColor,
     .texture = &S::aprText,
     .brightness = &S::aprBrightness,
     .dots = nullptr,
     .width = nullptr,
     .coordinateUse = scenery::CoordinateUse::WholeNumber},
    {.emitter = EmitAreaPolygons,
     .excludedBy = &S::excludeAprns2,
     .layerName = "APRONS 2",
     .layerKey = "1",
     .layerNumber = "5",
     .entities = EntityKind::Polyline,
     .title = "APRONS 2",
     .titleLineLength = 79,
     .reportWords = " aprons 2 type polygon(s)",
     .columnWidth = 10,
     .fixedColour = "",
     .colour = &S::apr2Color,
     .texture = &S::apr2Text,
     .brightness = &S::apr2Brightness,
     .dots = nullptr,
     .width = nullptr,
     .coordinateUse = scenery::CoordinateUse::WholeNumber},
    {.emitter = EmitAreaPolygons,
     .excludedBy = &S::excludeSurfaces,
     .layerName = "SURFACES",
     .layerKey = "2",
     .layerNumber = "8",
     .entities = EntityKind::Polyline,
     .title = "SURFACES",
     .titleLineLength = 76,
     .reportWords = " surfaces type polygon(s)",
     .columnWidth = 10,
     .fixedColour = "",
     .colour = &S::surColor,
     .texture = &S::surText,
     .brightness = &S::surfaceBrightness,
     .dots = nullptr,
     .width = nullptr,
     .coordinateUse = scenery::CoordinateUse::WholeNumber},
    {.emitter = EmitDottedLines,
     .excludedBy = &S::excludeTaxiLines,
     .layerName = "TAXILINES",
     .layerKey = "5",
     .layerNumber = "7",
     .entities = EntityKind::Line,
     .title = "TAXIWAYS DOTTED LINES",
     .titleLineLength = 76,
     .reportWords = " taxiline(s)",
     .columnWidth = 9,
     .fixedColour = "11",
     .colour = nullptr,
     .texture = nullptr,
     .brightness = &S::taxiBrightness,
     .dots = &S::tlDots,
     .width = nullptr},
    {.emitter = EmitDottedLines,
     .excludedBy = &S::excludeNiteLines,
     .layerName = "NITELINES",
     .layerKey = "7",
     .layerNumber = "10",
     .entities = EntityKind::Line,
     .title = "NIGHT DOTTED LINES",
     .titleLineLength = 76,
     .reportWords = " night dotted line(s)",
     .columnWidth = 9,
     .fixedColour = "",
     .colour = &S::nightLinesColor,
     .texture = nullptr,
     .brightness = &S::niteLinesBrightness,
     .dots = &S::nlDots,
     .width = nullptr},
    {.emitter = EmitMarkingLines,
     .excludedBy = &S::excludeLines,
     .layerName = "",
     .layerKey = "4",
     .layerNumber = "",
     .entities = EntityKind::Line,
     .title = "LINES",
     .titleLineLength = 76,
     .reportWords = " line(s)",
     .columnWidth = 10,
     .fixedColour = "",
     .colour = &S::linColor,
     .texture = nullptr,
     .brightness = &S::lineBrightness,
     .dots = nullptr,
     .width = nullptr},
    {.emitter = EmitTaxiways,
     .excludedBy = &S::excludeTaxis,
     .layerName = "",
     .layerKey = "1",
     .layerNumber = "",
     .entities = EntityKind::Line,
     .title = "TAXIWAYS",
     .titleLineLength = 76,
     .reportWords = " taxyway(s)",
     .columnWidth = 10,
     .fixedColour = "",
     .colour = &S::taxyColor,
     .texture = nullptr,
     .brightness = &S::taxiBrightness,
     .dots = nullptr,
     .width = &S::taxyWidth},
    {.emitter = EmitRoads,
     .excludedBy = &S::excludeRoads,
     .layerName = "",
     .layerKey = "3",
     .layerNumber = "",
     .entities = EntityKind::Line,
     .title = "ROADS",
     .titleLineLength = 76,
     .reportWords = " road(s)",
     .columnWidth = 10,
     .fixedColour = "",
     .colour = &S::roadColor,
     .texture = &S::roadTexture,
     .brightness = nullptr,
     .dots = nullptr,
     .width = &S::roadWidth},
}};

}  // namespace

// The enumerator's value is the index, so the rows of kLayers must stay in the order of Layer:
// Surfaces is 2 and reads the third row. A layer inserted in only one of the two lists would shift
// the rows of the layers after it.
const LayerRow& LayerRowOf(Layer layer) {
  return kLayers[static_cast<std::size_t>(layer)];
}

// The row's length counts the whole line, not the dashes: APRONS 2 is two characters longer than
// APRONS and its line three, so it gets one dash more at the end. A title too long for its line
// goes out uncut, with no dashes after it.
scenery::ShortText SectionTitle(const LayerRow& row) {
  scenery::ShortText line = scenery::Concat(";-----------[ ", row.title, " ]");
  while (line.size() < static_cast<std::size_t>(row.titleLineLength)) line.Append('-');
  return line;
}

// The row holds a pointer to a member, so the flag is read from the settings passed in at each
// call. The pointer is not tested for null, so a new row must name a flag.
bool LayerExcluded(Layer layer, const ConfigSettings& settings) {
  return settings.*LayerRowOf(layer).excludedBy;
}

// Leaves outFile and entities null and the layer's own fields at their defaults. The job keeps
// only the address of `dxf`, so the reader must outlive this job and the layer jobs copied from
// it.
LayerJob FillPassJob(const ConfigSettings& settings, OutputSyntax syntax, scenery::DxfReader& dxf) {
  LayerJob passJob;
  passJob.syntax = syntax;
  passJob.dxfFile = &dxf;
  passJob.inputFileName = settings.input.value;
  // The wording of the position depends on the syntax, so a pass job serves one syntax only.
  passJob.refPoint = ReferencePointText(
      settings.degLat.value, settings.minLat.value, settings.secLat.value, settings.degLon.value,
      settings.minLon.value, settings.secLon.value, syntax, settings.west, settings.south);
  passJob.scale = settings.scale.value;
  passJob.height = settings.height.value;
  passJob.rotation = settings.rotation.value;
  return passJob;
}

// Works on a copy, so values set for one layer cannot carry over to the next. The copy also takes
// the outFile and entities pointers, so they belong in `passJob` before this call.
LayerJob FillLayerJob(Layer layer, const ConfigSettings& settings, const LayerJob& passJob) {
  const LayerRow& row = LayerRowOf(layer);
  LayerJob job = passJob;
  job.layerName = row.layerName;
  job.layerKey = row.layerKey;
  job.layerNumber = row.layerNumber;
  job.sectionTitle = SectionTitle(row);
  job.reportWords = row.reportWords;
  // The range follows from the row's column width: 9 for the two dotted line layers, 10 for the
  // other six.
  job.coordinates = row.Coordinates();
  job.coordinateUse = row.coordinateUse;
  job.fixedColour = row.fixedColour;
  // A null pointer to member must not be applied to the settings, hence the test here and on the
  // fields below. TAXILINES has no colour field; its line colour is the fixed code 11.
  if (row.colour != nullptr) job.colour = (settings.*row.colour).value;
  // For a row without a texture, textureGiven keeps the false that FillPassJob left in it.
  if (row.texture != nullptr) {
    job.texture = (settings.*row.texture).value;
    job.textureGiven = (settings.*row.texture).given;
  }
  if (row.brightness != nullptr) {
    job.brightness = (settings.*row.brightness).value;
    job.brightnessGiven = (settings.*row.brightness).given;
  }
  if (row.dots != nullptr) job.dots = (settings.*row.dots).value;
  if (row.width != nullptr) job.width = (settings.*row.width).value;
  // Both flags are copied for every layer, whichever dots field the row names, because DotCount
  // takes the two together.
  job.taxiDotsGiven = settings.tlDots.given;
  job.nightDotsGiven = settings.nlDots.given;
  // Must come after the dots text and both flags, which it reads from the job.
  job.dotCount = DotCount(job.dots, job.taxiDotsGiven, job.nightDotsGiven);
  return job;
}

// `layer` picks the emitter alone; texts, key and colours come from `job`, so both must stand for
// the same layer. APRON, APRONS 2 and SURFACES share EmitAreaPolygons and differ only in their
// jobs.
void EmitLayer(Layer layer, const LayerJob& job) {
  LayerRowOf(layer).emitter(job);
}

}  // namespace runvane
