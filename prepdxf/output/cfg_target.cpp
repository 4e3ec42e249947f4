/*
 * Checks where a CFG may go and later writes it through an AtomicOutput. The check resolves cfg,
 * and the write functions then begin their output on that same object, so the check has to come
 * first. Failures are reported where they are found and come back as an exit code.
 */
#include "output/cfg_target.h"

#include <optional>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "file_identity.h"
#include "input/input_check.h"
#include "message_text.h"
#include "output/airport_cfg_writer.h"
#include "output_file.h"

namespace prepdxf {

std::string_view CfgOption(CfgFor translator) {
  return translator == CfgFor::Runvane ? "--write-cfg" : "--write-airport-cfg";
}

int CheckCfgTarget(CfgFor translator, const std::string& cfgPath, bool force,
                   const std::string& outPath, const std::string& drawingName,
                   const std::vector<std::string>& inputFiles, const scenery::AtomicOutput& out,
                   scenery::AtomicOutput& cfg) {
  const std::string& path = cfgPath;
  // No CFG asked for is a success, and cfg is left unresolved.
  if (path.empty()) return kExitOk;
  const std::string_view option = CfgOption(translator);
  if (std::string problem = translator == CfgFor::Runvane
                                ? CfgNamesProblem(drawingName)
                                : AirportCfgNamesProblem(drawingName, AirportOutName(drawingName));
      !problem.empty()) {
    // A name the translator could not read back is a usage error, found before the disk is looked
    // at.
    return ReportFailure(kExitUsage, option, ": ", problem);
  }
  auto namesInOrOut = [&] {
    return ReportFailure(kExitUnwritableOutput, option, " ", path, " names IN or OUT");
  };
  using scenery::platform::FileKind;
  const FileKind kind = scenery::platform::KindOf(path, false);
  // Comparing the text also catches an OUT that does not exist yet and so has no identity to
  // compare.
  if (path == outPath) return namesInOrOut();
  // A file that is not there is none of IN's files, nor OUT.
  if (kind != FileKind::Absent) {
    std::optional<scenery::platform::FileIdentity> existing = scenery::platform::IdentityOf(path);
    // Compares the files themselves, not their names. It comes before the --force test, so that
    // --force cannot replace a drawing being read.
    if (scenery::IsSameFile(path, outPath) || (existing && AnyIsFile(inputFiles, *existing))) {
      return namesInOrOut();
    }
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
  // cfg must be resolved before its target can be compared with that of out below.
  if (!cfg.Resolve(path, false, problem)) return ReportFailure(kExitUnwritableOutput, problem);
  if (!cfg.FolderHeld()) return ReportFailure(kExitUnwritableOutput, "cannot write ", path);
  // OUT's target need not exist yet: the same name in the same folder is the same file.
  if (cfg.SameTargetAs(out)) return namesInOrOut();
  return kExitOk;
}

int WriteCfgTarget(const std::string& cfgPath, const CfgContent& content,
                   scenery::AtomicOutput& cfg) {
  scenery::OutputFile out;
  // When Begin fails the writer is not called; after either failure Abandon gives up the
  // unfinished output.
  if (!cfg.Begin(out) || !WriteRunvaneCfg(out, content)) {
    cfg.Abandon();
    return ReportFailure(kExitUnwritableOutput, "cannot write ", cfgPath);
  }
  ReportLine("CFG written to ", cfgPath, "; translate with: runvane ", cfgPath);
  return kExitOk;
}

int WriteAirportCfgTarget(const std::string& cfgPath, const std::string& drawing,
                          scenery::AtomicOutput& cfg) {
  scenery::OutputFile out;
  // The Airport file name is derived by the same function as in CheckCfgTarget, so for the same
  // drawing the name written is the one that was checked.
  if (!cfg.Begin(out) || !WriteAirportCfg(out, drawing, AirportOutName(drawing))) {
    cfg.Abandon();
    return ReportFailure(kExitUnwritableOutput, "cannot write ", cfgPath);
  }
  ReportLine("tarnook CFG written to ", cfgPath, "; convert with: tarnook ", cfgPath);
  return kExitOk;
}

}  // namespace prepdxf
