// The run of runvane: configuration, drawing, then one output pass per
// enabled syntax in the order SCASM, Scenery Maker, BglComp.
#include "driver.h"

#include <utility>

#include "cfg_files.h"
#include "config.h"
#include "config_values.h"
#include "console.h"
#include "console_messages.h"
#include "drawing_entities.h"
#include "drawing_layout.h"
#include "dxf_reader.h"
#include "file_identity.h"
#include "framing.h"
#include "layer_table.h"
#include "message_text.h"
#include "output_file.h"
#include "text_helpers.h"
#include "time_stamp.h"

namespace runvane {

namespace {

namespace console = scenery::console;
using scenery::Concat;

struct PassSpec {
  OutputSyntax syntax;
  ConfigValue ConfigSettings::*outputName;
  std::string_view failureText;
  std::string_view consoleLine;
  bool consoleLineInWhite;
  std::string_view kindWord;
  ConfigValue ConfigSettings::*headerFile;  // null: the syntax takes none
  ConfigValue ConfigSettings::*footerFile;
  const PassLayerOrder* layerOrder;
};

constexpr PassSpec kScasmPass = {
    .syntax = OutputSyntax::Scasm,
    .outputName = &ConfigSettings::output,
    .failureText = "Unable to write SCASM output file ",
    .consoleLine = "Processing Scasm....",
    .consoleLineInWhite = false,
    .kindWord = "SCASM",
    .headerFile = &ConfigSettings::header,
    .footerFile = &ConfigSettings::footer,
    .layerOrder = &kScasmLayerOrder,
};
constexpr PassSpec kSceneryMakerPass = {
    .syntax = OutputSyntax::SceneryMaker,
    .outputName = &ConfigSettings::smOutput,
    .failureText = "Unable to write SM output file ",
    .consoleLine = "Processing Scenery Maker....",
    .consoleLineInWhite = true,
    .kindWord = "SM",
    .headerFile = &ConfigSettings::smHeader,
    .footerFile = &ConfigSettings::smFooter,
    .layerOrder = &kScasmLayerOrder,
};
// The BglComp output never takes a header or footer file.
constexpr PassSpec kBglCompPass = {
    .syntax = OutputSyntax::BglComp,
    .outputName = &ConfigSettings::bglCompOutput,
    .failureText = "Unable to write BglComp output file ",
    .consoleLine = "Processing BglComp....",
    .consoleLineInWhite = true,
    .kindWord = "BGLCOMP",
    .headerFile = nullptr,
    .footerFile = nullptr,
    .layerOrder = &kBglCompLayerOrder,
};

constexpr const PassSpec* kPasses[] = {&kScasmPass, &kSceneryMakerPass, &kBglCompPass};

bool PassEnabled(const PassSpec& pass, const ConfigSettings& settings) {
  return (settings.*pass.outputName).given;
}

// Every file name an enabled pass uses, in the order the passes would meet
// them: a name that cannot be used ends the run before any output exists.
void RefuseUnusableOutputNames(const ConfigSettings& settings) {
  for (const PassSpec* pass : kPasses) {
    if (!PassEnabled(*pass, settings)) continue;
    RefuseUnusableName(settings.*pass->outputName, pass->failureText);
    for (auto [file, which] : {std::pair{pass->headerFile, scenery::InsertedFile::Header},
                               std::pair{pass->footerFile, scenery::InsertedFile::Footer}}) {
      if (file == nullptr || !(settings.*file).given) continue;
      RefuseUnusableName(settings.*file, scenery::CannotOpenInsertedText(pass->kindWord, which),
                         false);
    }
  }
}

// The files a run reads, which no output may replace.
struct RunFiles {
  std::string_view cfgFileName;
  const ConfigSettings& settings;
};

void InsertIfGiven(scenery::OutputFile& out, const PassSpec& pass,
                   ConfigValue ConfigSettings::*file, const ConfigSettings& settings,
                   scenery::InsertedFile which) {
  if (file == nullptr || !(settings.*file).given) return;
  scenery::InsertTextFile(out, pass.kindWord, (settings.*file).value, which, FatalError);
}

// Whether `name` leads to a file the run reads, under whatever name: creating
// an output there would destroy the user's file, and a header or footer that
// is the output would copy itself in without end.
bool IsReadByTheRun(std::string_view name, const RunFiles& files) {
  const ConfigSettings& settings = files.settings;
  if (scenery::IsSameFile(name, files.cfgFileName) ||
      scenery::IsSameFile(name, settings.input.value)) {
    return true;
  }
  for (ConfigValue ConfigSettings::*copied :
       {&ConfigSettings::header, &ConfigSettings::footer, &ConfigSettings::smHeader,
        &ConfigSettings::smFooter}) {
    if ((settings.*copied).given && scenery::IsSameFile(name, (settings.*copied).value)) {
      return true;
    }
  }
  return false;
}

// Every job of the run replays the one read of the drawing, made for all
// the layers the configuration keeps when the first job asks.
void RequestLayers(scenery::DrawingEntities& entities, const ConfigSettings& settings) {
  for (Layer layer : kAllLayers) {
    if (LayerExcluded(layer, settings)) continue;
    const LayerRow& row = LayerRowOf(layer);
    entities.Request(row.entities, row.layerKey, row.Coordinates(), row.coordinateUse);
  }
}

// What does not fit the read's memory goes beside the first output.
const scenery::ShortText& FirstOutputName(const ConfigSettings& settings) {
  if (settings.output.given) return settings.output.value;
  if (settings.smOutput.given) return settings.smOutput.value;
  return settings.bglCompOutput.value;
}

void RunPass(const PassSpec& pass, const RunFiles& files, scenery::DxfReader& dxf,
             scenery::DrawingEntities& entities, scenery::OutputFile& out) {
  const ConfigSettings& settings = files.settings;
  const scenery::ShortText& outputName = (settings.*pass.outputName).value;
  if (IsReadByTheRun(outputName, files) || !out.Create(outputName)) {
    FatalError(scenery::MessageText(pass.failureText, outputName));
  }

  LayerJob passJob = FillPassJob(settings, pass.syntax, dxf);
  passJob.outFile = &out;
  passJob.entities = &entities;

  scenery::WriteBanner(out);
  // The emitters leave the colour at yellow; the first pass keeps the heap line's green.
  if (pass.consoleLineInWhite) console::SetTextColour(scenery::kWhite);
  console::WriteLine(pass.consoleLine);
  InsertIfGiven(out, pass, pass.headerFile, settings, scenery::InsertedFile::Header);
  for (Layer layer : *pass.layerOrder) {
    if (LayerExcluded(layer, settings)) continue;
    EmitLayer(layer, FillLayerJob(layer, settings, passJob));
  }
  InsertIfGiven(out, pass, pass.footerFile, settings, scenery::InsertedFile::Footer);
  scenery::WriteTrailer(out, pass.kindWord, outputName, FatalError);
}

}  // namespace

void RunTranslator(std::string_view cfgFileName, std::int32_t startStamp) {
  console::ClearScreen();
  ShowTitle();
  ConfigSettings settings;
  ReadConfiguration(cfgFileName, settings);
  CheckConfiguration(settings, cfgFileName);
  WarnOfUnusableValues(settings);
  console::WriteLine(Concat("Exclude: ", settings.excludeTaxiLines ? "TRUE" : "FALSE"));

  // Opened before any output file is created, so a missing drawing leaves none behind.
  scenery::DxfReader dxf;
  OpenDrawing(settings, dxf);
  scenery::WarnIfNotInFixedLayout(settings.input.value);
  ReportHeap();
  RefuseUnusableOutputNames(settings);

  scenery::DrawingEntities entities(dxf, FirstOutputName(settings));
  RequestLayers(entities, settings);
  // One output file at a time; its buffer serves the passes in turn.
  scenery::OutputFile out;
  const RunFiles files{cfgFileName, settings};
  for (const PassSpec* pass : kPasses) {
    if (PassEnabled(*pass, settings)) RunPass(*pass, files, dxf, entities, out);
  }

  scenery::CompletionSignal();
  std::int32_t endStamp = CurrentTimeStamp();
  console::SetTextColour(scenery::kLightGrey);
  console::WriteLine(
      Concat("Elapsed: ", scenery::IntToText(ElapsedSeconds(startStamp, endStamp)), " seconds"));
  console::Flush();
}

}  // namespace runvane
