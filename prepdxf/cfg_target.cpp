#include "cfg_target.h"

#include <filesystem>
#include <system_error>

#include "cfg_writer.h"
#include "console_report.h"
#include "exit_codes.h"
#include "file_identity.h"

namespace prepdxf {

int CheckCfgTarget(const Options& options) {
  const std::string& cfg = options.map.cfgPath;
  if (cfg.empty()) return kExitOk;
  if (std::string problem = CfgNamesProblem(options.outPath); !problem.empty()) {
    ReportError(scenery::Concat("--write-cfg: ", problem));
    return kExitUsage;
  }
  if (cfg == options.outPath || scenery::IsSameFile(cfg, options.outPath) ||
      scenery::IsSameFile(cfg, options.inPath)) {
    ReportError(scenery::Concat("--write-cfg ", cfg, " names IN or OUT"));
    return kExitUnwritableOutput;
  }
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(cfg, error);
  if (std::filesystem::exists(status)) {
    if (!options.force) {
      ReportError(scenery::Concat(cfg, " exists: prepdxf never overwrites it without --force"));
      return kExitUnwritableOutput;
    }
    if (!std::filesystem::is_regular_file(status)) {
      ReportError(scenery::Concat(cfg, " is no regular file: --force replaces only files"));
      return kExitUnwritableOutput;
    }
  }
  return kExitOk;
}

int WriteCfgTarget(const Options& options, const GeoSetup& setup) {
  const std::string& cfg = options.map.cfgPath;
  if (cfg.empty() || !setup.origin) return kExitOk;
  CfgContent content{options.outPath, *setup.origin, std::nullopt};
  if (const Aerodrome* main = setup.aerodromes.Main()) content.elevation = main->elevation;
  if (!WriteRunvaneCfg(cfg, content)) {
    ReportError(scenery::Concat("cannot write ", cfg));
    return kExitUnwritableOutput;
  }
  ReportLine(scenery::Concat("CFG written to ", cfg, "; translate with: runvane ", cfg));
  return kExitOk;
}

}  // namespace prepdxf
