// Fuzz target: the bytes as runvane's CFG file, read, checked when the check
// would not end the run, and every value put through the conversions the
// passes apply to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "colour_code.h"
#include "config.h"
#include "dot_spacing.h"
#include "layer_table.h"
#include "mem_file.h"
#include "output_syntax.h"
#include "reference_point.h"
#include "scenery_maker_values.h"
#include "text_helpers.h"

namespace {

using runvane::ConfigSettings;
using runvane::ConfigValue;
using runvane::OutputSyntax;

// CheckConfiguration ends the run through FatalError unless these are given.
bool CheckWouldPass(const ConfigSettings& settings) {
  // Any one of the three outputs is enough, but the input, all six position parts and the height
  // are each required. If this let through less than CheckConfiguration demands, an ordinary
  // incomplete file would end the fuzzing process.
  return settings.input.given &&
         (settings.output.given || settings.smOutput.given || settings.bglCompOutput.given) &&
         settings.degLat.given && settings.minLat.given && settings.secLat.given &&
         settings.degLon.given && settings.minLon.given && settings.secLon.given &&
         settings.height.given;
}

// Nearly all results are dropped: the conversions run only to see that they survive arbitrary
// text, and an empty layer key is the one result that aborts.
void Convert(const ConfigSettings& settings) {
  for (const ConfigValue* value :
       {&settings.aprColor, &settings.apr2Color, &settings.surColor, &settings.linColor,
        &settings.taxyColor, &settings.roadColor, &settings.nightLinesColor}) {
    (void)scenery::ColourCode(value->value);
  }
  for (const ConfigValue* value :
       {&settings.aprText, &settings.apr2Text, &settings.surText, &settings.roadTexture}) {
    (void)runvane::TextureArgs(value->value);
  }
  for (const ConfigValue* value :
       {&settings.surfaceBrightness, &settings.aprBrightness, &settings.apr2Brightness,
        &settings.lineBrightness, &settings.taxiBrightness, &settings.niteLinesBrightness}) {
    (void)runvane::BrightnessValue(value->value);
  }
  // Each text is tried as a dot count under the same two given flags, whichever setting it came
  // from. The segment ends stay fixed, so only the count varies.
  for (const ConfigValue* value : {&settings.tlDots, &settings.nlDots, &settings.taxyWidth,
                                   &settings.roadWidth, &settings.scale, &settings.rotation}) {
    (void)scenery::TextToInt(value->value);
    (void)runvane::DotSpacing(
        0.0, 0.0, 100.5, -3.25,
        runvane::DotCount(value->value, settings.tlDots.given, settings.nlDots.given));
  }
  for (OutputSyntax syntax :
       {OutputSyntax::Scasm, OutputSyntax::SceneryMaker, OutputSyntax::BglComp}) {
    scenery::ShortText refPoint = runvane::ReferencePointText(
        settings.degLat.value, settings.minLat.value, settings.secLat.value, settings.degLon.value,
        settings.minLon.value, settings.secLon.value, syntax, settings.west, settings.south);
    runvane::LayerJob passJob;
    passJob.syntax = syntax;
    passJob.refPoint = refPoint;
    // The same layer order serves all three syntaxes, BglComp included; each job starts from
    // passJob, which holds what the layers of one syntax share.
    for (runvane::Layer layer : runvane::kScasmLayerOrder) {
      (void)runvane::LayerExcluded(layer, settings);
      runvane::LayerJob job = runvane::FillLayerJob(layer, settings, passJob);
      if (job.layerKey.empty()) std::abort();
    }
  }
}

// Made once and refilled for each input; Fill truncates first, so a short input keeps no tail of a
// longer one.
fuzzing::MemFile* cfgFile = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceStdout();
  cfgFile = new fuzzing::MemFile("runvane.cfg");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cfgFile->Fill(data, size);
  // Fresh for each input, so no given flag or value carries over from the one before.
  ConfigSettings settings;
  runvane::ReadConfiguration(cfgFile->Path(), settings);
  // Runs before the check so that incomplete configurations are converted too.
  Convert(settings);
  if (CheckWouldPass(settings)) {
    runvane::CheckConfiguration(settings, cfgFile->Path());
    // Converts once more, from the settings as the check leaves them.
    Convert(settings);
  }
  return 0;
}
