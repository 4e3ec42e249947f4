// runvane: turns a DXF airport drawing and a CFG file into SCASM, Scenery
// Maker and BglComp source text. Failures no message names end as run-time errors.
#include <cstdint>
#include <string_view>

#include "console_messages.h"
#include "driver.h"
#include "platform.h"
#include "run_failures.h"
#include "signal_switch.h"
#include "time_stamp.h"

int main(int argc, char** argv) {
  std::int32_t startStamp = runvane::CurrentTimeStamp();
  scenery::IgnoreWriteSignals();
  scenery::TakeNoSignalSwitch(argc, argv);
  if (argc < 2) runvane::ShowUsage();
  // Asking for help or the version reads no CFG; any other argument names one.
  std::string_view argument = argv[1];
  if (argument == "--help" || argument == "-h") runvane::ShowHelp();
  if (argument == "--version") runvane::ShowVersion();
  runvane::RunWithRunTimeErrors([&] { runvane::RunTranslator(argv[1], startStamp); });
  return 0;
}
