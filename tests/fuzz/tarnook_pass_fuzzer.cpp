// Fuzz target: the bytes as the drawing of a whole tarnook run with a fixed
// configuration, the three polygon groups written to an in-memory file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "airport_config.h"
#include "drawing_input.h"
#include "dxf_reader.h"
#include "file_errors.h"
#include "framing.h"
#include "mem_file.h"
#include "output_file.h"
#include "polygon_export.h"

namespace {

fuzzing::MemFile* drawing = nullptr;
fuzzing::MemFile* output = nullptr;
tarnook::AirportSettings* settings = nullptr;

void Configure() {
  settings = new tarnook::AirportSettings;
  const std::string lines[] = {"INPUT " + std::string(drawing->Path()),
                               "AIRPORTOUT " + std::string(output->Path()), "APRTEXT CONCRETE.BMP",
                               "APRCOLOR 2", "SURCOLOR 10"};
  for (const std::string& line : lines) tarnook::ApplyAirportConfigLine(line, *settings);
  tarnook::CheckAirportConfig(*settings, "fuzz.cfg");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceStdout();
  drawing = new fuzzing::MemFile("drawing.dxf");
  output = new fuzzing::MemFile("airport.apt");
  Configure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  drawing->Fill(fuzzing::DrawingFromInput(data, size));
  scenery::DxfReader dxf;
  if (!dxf.Open(settings->input.value)) std::abort();
  scenery::OutputFile airport;
  if (!airport.Create(settings->airportOut.value)) std::abort();
  scenery::WriteBanner(airport);
  tarnook::AirportExport run{dxf, airport, settings->input.value};
  try {
    tarnook::ExportPolygons(run, settings->aprText.given, settings->aprText.value, "4",
                            settings->aprColour.value, "6");
    tarnook::ExportPolygons(run, settings->apr2Text.given, settings->apr2Text.value, "1",
                            settings->apr2Colour.value, "5");
    tarnook::ExportPolygons(run, settings->surText.given, settings->surText.value, "2",
                            settings->surColour.value, "7");
  } catch (const scenery::CoordinateError&) {
    // The run would end here with its fatal error; what was written stays.
  }
  if (run.polygonNumber < 1 || run.polygonNumber > tarnook::kLastPolygonNumber) std::abort();
  if (!airport.Close()) std::abort();
  return 0;
}
