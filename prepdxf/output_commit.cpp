/*
 * Puts OUT and, when there is one, the CFG in place at the end of a run. Both are checked before
 * either is committed, so a target found changed leaves the two as they were; OUT is committed
 * first, and a CFG failure after that says that OUT is already replaced.
 */
#include "output_commit.h"

#include "console_report.h"
#include "exit_codes.h"

namespace prepdxf {

namespace {

// Leaves out the colon when no reason is known.
std::string WithReason(const std::string& text, const std::string& reason) {
  return reason.empty() ? text : text + ": " + reason;
}

}  // namespace

int CommitOutputs(scenery::AtomicOutput& out, const std::string& outPath,
                  scenery::AtomicOutput* cfg, const std::string& cfgPath) {
  // A null cfg means there is no CFG to put in place; cfgPath is then not used.
  const std::string unchanged =
      cfg != nullptr ? "; neither OUT nor the CFG was changed" : "; OUT was not changed";
  std::string problem;
  if (!out.StillAsFound(problem)) {
    ReportError("OUT " + outPath + " " + problem + unchanged);
    return kExitUnwritableOutput;
  }
  if (cfg != nullptr && !cfg->StillAsFound(problem)) {
    ReportError("--write-cfg " + cfgPath + " " + problem + unchanged);
    return kExitUnwritableOutput;
  }
  if (!out.Commit(problem)) {
    ReportError(WithReason("cannot replace " + outPath, problem) + unchanged);
    return kExitUnwritableOutput;
  }
  if (cfg != nullptr && !cfg->Commit(problem)) {
    ReportError(WithReason(outPath + " is replaced, but " + cfgPath + " cannot be", problem) +
                "; the CFG is as it was: run again to write it");
    return kExitUnwritableOutput;
  }
  return kExitOk;
}

}  // namespace prepdxf
