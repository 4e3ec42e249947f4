// The eight feature layers and the configuration values of their jobs.
#include "layer_table.h"

#include "emitters.h"
#include "reference_point.h"

namespace runvane {

namespace {

using Emitter = void (*)(const LayerJob&);

struct LayerRow {
  Emitter emitter;
  bool ConfigSettings::*excludedBy;
  std::string_view layerName;
  std::string_view layerKey;
  std::string_view layerNumber;
  // Empty where the layer's emitter writes its own title and report.
  std::string_view sectionTitle;
  std::string_view reportWords;
  bool fixedColour;  // the taxiway dotted lines draw in a colour of their own
  // Null where the layer's emitter does not read the field.
  ConfigValue ConfigSettings::*colour;
  ConfigValue ConfigSettings::*texture;
  ConfigValue ConfigSettings::*brightness;
  ConfigValue ConfigSettings::*dots;
  ConfigValue ConfigSettings::*width;
};

using S = ConfigSettings;

// In the order of the Layer enumeration.
constexpr std::array<LayerRow, 8> kLayers = {{
    {EmitAreaPolygons, &S::excludeAprons, "APRON", "4", "6",
     ";-----------[ APRONS ]------------------------------------------------------",
     " apron type polygon(s)", false, &S::aprColor, &S::aprText, &S::aprBrightness, nullptr,
     nullptr},
    {EmitAreaPolygons, &S::excludeAprns2, "APRONS 2", "1", "5",
     ";-----------[ APRONS 2 ]-------------------------------------------------------",
     " aprons 2 type polygon(s)", false, &S::apr2Color, &S::apr2Text, &S::apr2Brightness, nullptr,
     nullptr},
    {EmitAreaPolygons, &S::excludeSurfaces, "SURFACES", "2", "8",
     ";-----------[ SURFACES ]----------------------------------------------------",
     " surfaces type polygon(s)", false, &S::surColor, &S::surText, &S::surfaceBrightness, nullptr,
     nullptr},
    {EmitDottedLines, &S::excludeTaxiLines, "TAXILINES", "5", "7",
     ";-----------[ TAXIWAYS DOTTED LINES ]---------------------------------------", " taxiline(s)",
     true, nullptr, nullptr, &S::taxiBrightness, &S::tlDots, nullptr},
    {EmitDottedLines, &S::excludeNiteLines, "NITELINES", "7", "10",
     ";-----------[ NIGHT DOTTED LINES ]------------------------------------------",
     " night dotted line(s)", false, &S::nightLinesColor, nullptr, &S::niteLinesBrightness,
     &S::nlDots, nullptr},
    {EmitMarkingLines, &S::excludeLines, "", "4", "", "", "", false, &S::linColor, nullptr,
     &S::lineBrightness, nullptr, nullptr},
    {EmitTaxiways, &S::excludeTaxis, "", "1", "", "", "", false, &S::taxyColor, nullptr,
     &S::taxiBrightness, nullptr, &S::taxyWidth},
    {EmitRoads, &S::excludeRoads, "", "3", "", "", "", false, &S::roadColor, &S::roadTexture,
     nullptr, nullptr, &S::roadWidth},
}};

const LayerRow& Row(Layer layer) {
  return kLayers[static_cast<std::size_t>(layer)];
}

}  // namespace

bool LayerExcluded(Layer layer, const ConfigSettings& settings) {
  return settings.*Row(layer).excludedBy;
}

LayerJob FillPassJob(const ConfigSettings& settings, OutputSyntax syntax, scenery::DxfReader& dxf) {
  LayerJob passJob;
  passJob.syntax = syntax;
  passJob.dxfFile = &dxf;
  passJob.inputFileName = settings.input.value;
  passJob.refPoint = ReferencePointText(
      settings.degLat.value, settings.minLat.value, settings.secLat.value, settings.degLon.value,
      settings.minLon.value, settings.secLon.value, syntax, settings.west, settings.south);
  passJob.scale = settings.scale.value;
  passJob.height = settings.height.value;
  passJob.rotation = settings.rotation.value;
  return passJob;
}

LayerJob FillLayerJob(Layer layer, const ConfigSettings& settings, const LayerJob& passJob) {
  const LayerRow& row = Row(layer);
  LayerJob job = passJob;
  job.layerName = row.layerName;
  job.layerKey = row.layerKey;
  job.layerNumber = row.layerNumber;
  job.sectionTitle = row.sectionTitle;
  job.reportWords = row.reportWords;
  job.fixedColour = row.fixedColour;
  if (row.colour != nullptr) job.colour = (settings.*row.colour).value;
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
  job.taxiDotsGiven = settings.tlDots.given;
  job.nightDotsGiven = settings.nlDots.given;
  return job;
}

void EmitLayer(Layer layer, const LayerJob& job) {
  Row(layer).emitter(job);
}

}  // namespace runvane
