#include "output/output_commit.h"

#include "base/console_report.h"
#include "base/exit_codes.h"

namespace prepdxf {

int CommitOutputs(scenery::AtomicOutput& out, const std::string& outPath,
                  scenery::AtomicOutput* cfg, const std::string& cfgPath) {
  const std::string_view unchanged =
      cfg != nullptr ? "; neither OUT nor the CFG was changed" : "; OUT was not changed";
  std::string problem;
  // ": why", when it is known.
  auto because = [&] { return problem.empty() ? "" : ": "; };
  if (!out.StillAsFound(problem)) {
    return ReportFailure(kExitUnwritableOutput, "OUT ", outPath, " ", problem, unchanged);
  }
  if (cfg != nullptr && !cfg->StillAsFound(problem)) {
    return ReportFailure(kExitUnwritableOutput, "--write-cfg ", cfgPath, " ", problem, unchanged);
  }
  if (!out.Commit(problem)) {
    return ReportFailure(kExitUnwritableOutput, "cannot replace ", outPath, because(), problem,
                         unchanged);
  }
  if (cfg != nullptr && !cfg->Commit(problem)) {
    return ReportFailure(kExitUnwritableOutput, outPath, " is replaced, but ", cfgPath,
                         " cannot be", because(), problem,
                         "; the CFG is as it was: run again to write it");
  }
  return kExitOk;
}

}  // namespace prepdxf
