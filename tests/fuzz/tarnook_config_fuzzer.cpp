// Fuzz target: the bytes as tarnook's CFG file, read line by line, then
// checked when the check would not end the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "airport_config.h"
#include "mem_file.h"

namespace {

fuzzing::MemFile* cfgFile = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceStdout();
  cfgFile = new fuzzing::MemFile("tarnook.cfg");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cfgFile->Fill(data, size);
  tarnook::AirportSettings settings = tarnook::ReadAirportConfig(cfgFile->Path());
  // CheckAirportConfig ends the run when either file name is missing.
  if (settings.input.given && settings.airportOut.given) {
    tarnook::CheckAirportConfig(settings, cfgFile->Path());
    for (const scenery::ConfigValue* colour :
         {&settings.aprColour, &settings.apr2Colour, &settings.surColour}) {
      if (!colour->given && colour->value.empty()) std::abort();  // a default was due
    }
  }
  return 0;
}
