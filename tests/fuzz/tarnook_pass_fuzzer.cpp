// Fuzz target: the bytes as the drawing of a whole tarnook run with a fixed
// configuration, the three polygon groups written to an in-memory file, once
// from the run's one read of the drawing and once with each group reading
// the drawing again, which must write the same bytes and end alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "airport_config.h"
#include "drawing_entities.h"
#include "drawing_input.h"
#include "dxf_reader.h"
#include "file_errors.h"
#include "framing.h"
#include "mem_file.h"
#include "output_file.h"
#include "polygon_export.h"
#include "polygon_groups.h"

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

namespace {

// The groups replay the run's one read of the drawing, or, without it, each
// reads the drawing again as the groups did before: the model the one read
// must match. The Airport file's bytes, then how the export ended.
std::string Export(scenery::DxfReader& dxf, scenery::DrawingEntities* entities) {
  scenery::OutputFile airport;
  if (!airport.Create(settings->airportOut.value)) std::abort();
  scenery::WriteBanner(airport, scenery::CivilTime{1996, 3, 7, 9, 5, 0});
  tarnook::AirportExport run{dxf, airport, settings->input.value};
  run.entities = entities;
  std::string ending = "complete";
  try {
    for (const tarnook::PolygonGroup& group : tarnook::kPolygonGroups) {
      const tarnook::ConfigValue& texture = settings->*group.texture;
      tarnook::ExportPolygons(run, texture.given, texture.value, group.layerKey,
                              (settings->*group.colour).value, group.layerNumber);
    }
  } catch (const scenery::CoordinateError& error) {
    // The run would end here with its fatal error; what was written stays.
    ending = std::to_string(error.lineNumber) + " " + std::string(error.text.view());
  }
  if (run.polygonNumber < 1 || run.polygonNumber > tarnook::kLastPolygonNumber) std::abort();
  if (!airport.Close()) std::abort();
  return output->Contents() + "\n" + ending + " " + std::to_string(run.polygonNumber);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  drawing->Fill(fuzzing::DrawingFromInput(data, size));
  scenery::DxfReader dxf;
  if (!dxf.Open(settings->input.value)) std::abort();
  scenery::DrawingEntities entities(dxf, settings->airportOut.value);
  for (const tarnook::PolygonGroup& group : tarnook::kPolygonGroups) {
    entities.Request(tarnook::kAirportEntities, group.layerKey, tarnook::kAirportCoordinates);
  }
  const std::string single = Export(dxf, &entities);
  if (single != Export(dxf, nullptr)) {
    std::fprintf(stderr, "fuzz check failed: the groups of one read differ from their model\n");
    std::abort();
  }
  return 0;
}
