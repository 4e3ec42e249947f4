// prepdxf: turns a drawing from any CAD program (anything GDAL reads) into an
// R12 drawing in the one layout that runvane and tarnook read right.
#include <new>
#include <string>
#include <vector>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "console.h"
#include "conversion.h"
#include "each_aerodrome.h"
#include "input/gdal_session.h"
#include "input/watchdog.h"
#include "layer_listing.h"
#include "message_text.h"
#include "options.h"
#include "platform.h"
#include "posix/run_platform.h"
#include "printable_text.h"
#include "text_helpers.h"

// Runs in a fixed order: options, crash message, GDAL, watchdog, then one of three jobs, and the
// stops in reverse. The job's exit code becomes the program's.
int main(int argc, char** argv) {
  prepdxf::KeepStandardStreamsTaken();
  scenery::IgnoreWriteSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  prepdxf::Options options;
  std::string problem;
  // The version is answered when it is the sole argument; other single arguments fall through and
  // are parsed again below.
  if (args.size() == 1 && prepdxf::ParseOptions(args, options, problem) && options.version) {
    scenery::console::WriteLine(prepdxf::kTitleLine);
    scenery::console::Flush();
    return prepdxf::kExitOk;
  }
  if (args.empty() || !prepdxf::ParseOptions(args, options, problem) || options.help) {
    if (!problem.empty()) prepdxf::ReportError(problem);
    for (std::string_view line : prepdxf::UsageLines()) scenery::console::WriteLine(line);
    for (std::string_view line : prepdxf::MapUsageLines()) scenery::console::WriteLine(line);
    scenery::console::Flush();
    // Help that was asked for is a success; no arguments or a bad option is a usage error, though
    // the same text is printed.
    return options.help && problem.empty() ? prepdxf::kExitOk : prepdxf::kExitUsage;
  }
  // The message is put together now, before GDAL runs, because a crashed process is in no state to
  // build text.
  prepdxf::EndCrashesWith(
      prepdxf::kExitUnreadableInput,
      "Error: reading drawing " + scenery::PrintableText(options.inPath) +
          " crashed inside GDAL, most likely for want of memory; OUT is as it was\n");
  for (const std::string& warning : options.warnings) prepdxf::ReportWarning(warning);
  prepdxf::StartGdal(options.arcStep);
  // Started after GDAL and stopped before it, as its thread asks how far GDAL has read.
  prepdxf::StartWatchdog(options.timeoutSeconds, options.inPath);
  // Stands when memory runs out, since the job then returns no code.
  int code = prepdxf::kExitUnreadableInput;
  try {
    // Listing wins over the run for each aerodrome when both are asked for.
    code = options.listLayers                ? prepdxf::RunLayerListing(options)
           : !options.map.eachFolder.empty() ? prepdxf::RunEachAerodrome(options)
                                             : prepdxf::RunConversion(options);
  } catch (const std::bad_alloc&) {
    prepdxf::ReportError("out of memory reading drawing ", options.inPath, "; nothing written");
  }
  prepdxf::StopWatchdog();
  prepdxf::StopGdal();
  scenery::console::Flush();
  return code;
}
