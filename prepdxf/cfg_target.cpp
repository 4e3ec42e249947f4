/*
 * Guards and writes the runvane CFG in two steps around the conversion. The check runs first and
 * resolves the target that the later write begins on, so both must be given the same `cfg`. Every
 * refusal is reported here before its exit code is returned, and an empty path passes through both
 * steps as success.
 */
#include "cfg_target.h"

#include <optional>

#include "cfg_writer.h"
#include "console_report.h"
#include "exit_codes.h"
#include "file_identity.h"
#include "input_check.h"
#include "message_text.h"
#include "output_file.h"

namespace prepdxf {

int CheckCfgTarget(const std::string& cfgPath, bool force, const std::string& outPath,
                   const std::vector<std::string>& inputFiles, const scenery::AtomicOutput& out,
                   scenery::AtomicOutput& cfg) {
  const std::string& path = cfgPath;
  if (path.empty()) return kExitOk;
  // The names the CFG would hold depend on OUT alone, so a bad one is a usage error, found before
  // the disk is looked at.
  if (std::string problem = CfgNamesProblem(outPath); !problem.empty()) {
    ReportError("--write-cfg: " + problem);
    return kExitUsage;
  }
  const std::string namesInOrOut = "--write-cfg " + path + " names IN or OUT";
  std::optional<scenery::platform::FileIdentity> existing = scenery::platform::IdentityOf(path);
  // Tested before --force is considered, so --force cannot replace IN or OUT. Identities catch a
  // second spelling of the same file, which comparing the paths would miss.
  if (path == outPath || scenery::IsSameFile(path, outPath) ||
      (existing && AnyIsFile(inputFiles, *existing))) {
    ReportError(namesInOrOut);
    return kExitUnwritableOutput;
  }
  using scenery::platform::FileKind;
  FileKind kind = scenery::platform::KindOf(path, false);
  if (kind != FileKind::Absent) {
    if (!force) {
      ReportError(path + " exists: prepdxf never overwrites it without --force");
      return kExitUnwritableOutput;
    }
    if (kind != FileKind::Regular) {
      ReportError(path + " is no regular file: --force replaces only files");
      return kExitUnwritableOutput;
    }
  }
  std::string problem;
  if (!cfg.Resolve(path, false, problem)) {
    ReportError(problem);
    return kExitUnwritableOutput;
  }
  if (!cfg.FolderHeld()) {
    ReportError("cannot write " + path);
    return kExitUnwritableOutput;
  }
  // OUT's target need not exist yet: the same name in the same folder is the same file.
  if (cfg.SameTargetAs(out)) {
    ReportError(namesInOrOut);
    return kExitUnwritableOutput;
  }
  return kExitOk;
}

int WriteCfgTarget(const std::string& cfgPath, const std::string& outPath, const GeoSetup& setup,
                   scenery::AtomicOutput& cfg, bool& written) {
  // Success alone does not mean a CFG exists: without a path or an origin this returns kExitOk
  // with `written` still false.
  written = false;
  const std::string& path = cfgPath;
  if (path.empty() || !setup.origin) return kExitOk;
  CfgContent content{outPath, *setup.origin, std::nullopt};
  if (const Aerodrome* main = setup.aerodromes.Main()) content.elevation = main->elevation;
  scenery::OutputFile out;
  if (!cfg.Begin(out) || !WriteRunvaneCfg(out, content)) {
    // A half-written CFG is given up before the error is reported.
    cfg.Abandon();
    ReportError("cannot write " + path);
    return kExitUnwritableOutput;
  }
  written = true;
  ReportLine("CFG written to " + path + "; translate with: runvane " + path);
  return kExitOk;
}

}  // namespace prepdxf
