#include "output/cfg_target.h"

#include <optional>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "file_identity.h"
#include "input/input_check.h"
#include "message_text.h"
#include "output_file.h"

namespace prepdxf {

int CheckCfgTarget(const std::string& cfgPath, bool force, const std::string& outPath,
                   const std::vector<std::string>& inputFiles, const scenery::AtomicOutput& out,
                   scenery::AtomicOutput& cfg) {
  const std::string& path = cfgPath;
  if (path.empty()) return kExitOk;
  if (std::string problem = CfgNamesProblem(outPath); !problem.empty()) {
    return ReportFailure(kExitUsage, "--write-cfg: ", problem);
  }
  auto namesInOrOut = [&] {
    return ReportFailure(kExitUnwritableOutput, "--write-cfg ", path, " names IN or OUT");
  };
  std::optional<scenery::platform::FileIdentity> existing = scenery::platform::IdentityOf(path);
  if (path == outPath || scenery::IsSameFile(path, outPath) ||
      (existing && AnyIsFile(inputFiles, *existing))) {
    return namesInOrOut();
  }
  using scenery::platform::FileKind;
  FileKind kind = scenery::platform::KindOf(path, false);
  if (kind != FileKind::Absent) {
    if (!force) {
      return ReportFailure(kExitUnwritableOutput, path,
                           " exists: prepdxf never overwrites it without --force");
    }
    if (kind != FileKind::Regular) {
      return ReportFailure(kExitUnwritableOutput, path,
                           " is no regular file: --force replaces only files");
    }
  }
  std::string problem;
  if (!cfg.Resolve(path, false, problem)) return ReportFailure(kExitUnwritableOutput, problem);
  if (!cfg.FolderHeld()) return ReportFailure(kExitUnwritableOutput, "cannot write ", path);
  // OUT's target need not exist yet: the same name in the same folder is the same file.
  if (cfg.SameTargetAs(out)) return namesInOrOut();
  return kExitOk;
}

int WriteCfgTarget(const std::string& cfgPath, const CfgContent& content,
                   scenery::AtomicOutput& cfg) {
  scenery::OutputFile out;
  if (!cfg.Begin(out) || !WriteRunvaneCfg(out, content)) {
    cfg.Abandon();
    return ReportFailure(kExitUnwritableOutput, "cannot write ", cfgPath);
  }
  ReportLine("CFG written to ", cfgPath, "; translate with: runvane ", cfgPath);
  return kExitOk;
}

}  // namespace prepdxf
