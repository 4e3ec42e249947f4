// The run of tarnook from the command line to the completion signal: the
// configuration, the two files, the banner and the three polygon groups.
#include "airport_run.h"

#include "airport_config.h"
#include "airport_files.h"
#include "airport_messages.h"
#include "console.h"
#include "drawing_entities.h"
#include "drawing_layout.h"
#include "dxf_reader.h"
#include "file_errors.h"
#include "file_identity.h"
#include "framing.h"
#include "group_export.h"
#include "message_text.h"
#include "output_file.h"
#include "polygon_export.h"
#include "polygon_groups.h"
#include "run_time_error.h"
#include "signal_switch.h"
#include "text_helpers.h"

namespace tarnook {

namespace {

namespace console = scenery::console;

void ExportGroups(AirportExport& run, const AirportSettings& settings) {
  try {
    ExportAllGroups(run, settings);
  } catch (const scenery::CoordinateError& error) {
    // Keep what was written before the bad number; the fatal line says why
    // the run stopped even if the disk refuses the rest.
    try {
      run.airport.Flush();
    } catch (const scenery::FileWriteError&) {
    }
    InvalidNumberError(settings.input.value, error);
  }
}

void CloseAirportFile(scenery::OutputFile& airport) {
  bool closed = false;
  try {
    closed = airport.Close();
  } catch (const scenery::FileWriteError&) {
    // The last buffered lines could not be written: the file is incomplete.
  }
  if (!closed) {
    AirportFatalError("008", scenery::MessageText(kCannotCloseOutput, airport.Name()));
  }
}

// Creating the Airport file where the configuration or the drawing is, under
// whatever name, would destroy what the user wrote: the reason it is
// refused, empty when it is neither.
std::string ReadByTheRun(std::string_view name, std::string_view cfgFileName,
                         const AirportSettings& settings) {
  const std::string_view keyword = AirportKeywordName(&AirportSettings::airportOut);
  if (scenery::IsSameFile(name, cfgFileName)) {
    return scenery::MessageText(keyword, kLeadsToTheCfgFile);
  }
  if (scenery::IsSameFile(name, settings.input.value)) {
    return scenery::MessageText(keyword, kLeadsToTheDrawing,
                                AirportKeywordName(&AirportSettings::input), kWhichTheRunReads);
  }
  return {};
}

// Fatal error 005 with its reason when the Airport file cannot be created.
void CreateAirportFile(scenery::OutputFile& airport, std::string_view cfgFileName,
                       const AirportSettings& settings) {
  const ShortText& name = settings.airportOut.value;
  const std::string refused = ReadByTheRun(name, cfgFileName, settings);
  if (refused.empty() && airport.Create(name)) return;
  const std::string reason = refused.empty() ? scenery::SystemReasonLine() : refused;
  AirportFatalError("005", scenery::MessageText(kCannotOpenOutput, name), reason);
}

}  // namespace

int RunTarnook(int argc, char** argv) {
  scenery::TakeNoSignalSwitch(argc, argv);
  // Asking for help or the version reads no configuration; any other
  // argument names one.
  if (argc < 2) {
    ShowAirportUsage();
    console::Flush();
    return 0;
  }
  std::string_view argument = argv[1];
  if (argument == "--help" || argument == "-h" || argument == "--version") {
    if (argument == "--version") {
      console::WriteLine(kAirportTitle);
    } else {
      ShowAirportHelp();
    }
    console::Flush();
    return 0;
  }
  std::string_view cfgFileName = argv[1];
  AirportSettings settings = ReadAirportConfig(cfgFileName);
  CheckAirportConfig(settings, cfgFileName);
  WarnOfUnusableColours(settings);

  scenery::DxfReader dxf;
  OpenAirportDrawing(settings, dxf);
  scenery::WarnIfNotInFixedLayout(settings.input.value);
  RefuseUnusableName(settings.airportOut, "005", kCannotOpenOutput);
  scenery::OutputFile airport;
  CreateAirportFile(airport, cfgFileName, settings);
  scenery::WriteBanner(airport);
  console::WriteLine("Working...");

  // The groups replay one read of the drawing, which keeps what does not fit
  // its memory beside the Airport file.
  scenery::DrawingEntities entities(dxf, settings.airportOut.value);
  for (const PolygonGroup& group : kPolygonGroups) {
    entities.Request(kAirportEntities, group.layerKey, kAirportCoordinates, kAirportCoordinateUse);
  }
  AirportExport run{dxf, airport, settings.input.value};
  run.entities = &entities;
  ExportGroups(run, settings);
  CloseAirportFile(airport);

  scenery::CompletionSignal();
  console::SetTextColour(scenery::kLightGrey);
  console::Flush();
  return 0;
}

}  // namespace tarnook
