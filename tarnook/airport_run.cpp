// The run of tarnook from the command line to the completion signal: the
// configuration, the two files, the banner and the three polygon groups.
#include "airport_run.h"

#include "airport_config.h"
#include "airport_messages.h"
#include "console.h"
#include "drawing_entities.h"
#include "drawing_layout.h"
#include "dxf_reader.h"
#include "file_errors.h"
#include "file_identity.h"
#include "framing.h"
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
    for (const PolygonGroup& group : kPolygonGroups) {
      const ConfigValue& texture = settings.*group.texture;
      ExportPolygons(run, texture.given, texture.value, group.layerKey,
                     (settings.*group.colour).value, group.layerNumber);
    }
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
    AirportFatalError("008", scenery::Concat("Unable to close Output File ", airport.Name()));
  }
}

// Creating the Airport file where the configuration or the drawing is, under
// whatever name, would destroy what the user wrote.
bool IsReadByTheRun(std::string_view name, std::string_view cfgFileName,
                    const AirportSettings& settings) {
  return scenery::IsSameFile(name, cfgFileName) || scenery::IsSameFile(name, settings.input.value);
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
  CheckAirportConfig(settings);

  scenery::DxfReader dxf;
  if (!dxf.Open(settings.input.value)) {
    AirportFatalError("004", scenery::Concat("Unable to open Input File ", settings.input.value));
  }
  scenery::WarnIfNotInFixedLayout(settings.input.value);
  scenery::OutputFile airport;
  if (IsReadByTheRun(settings.airportOut.value, cfgFileName, settings) ||
      !airport.Create(settings.airportOut.value)) {
    AirportFatalError("005",
                      scenery::Concat("Unable to open Output File ", settings.airportOut.value));
  }
  scenery::WriteBanner(airport);
  console::WriteLine("Working...");

  // The groups replay one read of the drawing, which keeps what does not fit
  // its memory beside the Airport file.
  scenery::DrawingEntities entities(dxf, settings.airportOut.value);
  for (const PolygonGroup& group : kPolygonGroups) {
    entities.Request(kAirportEntities, group.layerKey, kAirportCoordinates);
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
