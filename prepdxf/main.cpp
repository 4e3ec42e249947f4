// prepdxf: turns a drawing from any CAD program (anything GDAL reads) into an
// R12 drawing in the one layout that runvane and tarnook read right.
#include <string>
#include <vector>

#include "console.h"
#include "console_report.h"
#include "conversion.h"
#include "exit_codes.h"
#include "gdal_session.h"
#include "options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  prepdxf::Options options;
  std::string problem;
  if (args.empty() || !prepdxf::ParseOptions(args, options, problem) || options.help) {
    if (!problem.empty()) prepdxf::ReportError(problem);
    for (std::string_view line : prepdxf::UsageLines()) scenery::console::WriteLine(line);
    for (std::string_view line : prepdxf::MapUsageLines()) scenery::console::WriteLine(line);
    scenery::console::Flush();
    return options.help && problem.empty() ? prepdxf::kExitOk : prepdxf::kExitUsage;
  }
  for (const std::string& warning : options.warnings) prepdxf::ReportWarning(warning);
  prepdxf::StartGdal(options.arcStep);
  int code =
      options.listLayers ? prepdxf::RunLayerListing(options) : prepdxf::RunConversion(options);
  prepdxf::StopGdal();
  scenery::console::Flush();
  return code;
}
