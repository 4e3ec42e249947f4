// runvane: turns a DXF airport drawing and a CFG file into SCASM, Scenery
// Maker and BglComp source text. Failures no message names end as run-time errors.
#include <cstdint>

#include "console_messages.h"
#include "driver.h"
#include "run_failures.h"
#include "time_stamp.h"

int main(int argc, char** argv) {
  std::int32_t startStamp = runvane::CurrentTimeStamp();
  if (argc < 2) runvane::ShowUsage();
  runvane::RunWithRunTimeErrors([&] { runvane::RunTranslator(argv[1], startStamp); });
  return 0;
}
