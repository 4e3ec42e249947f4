/*
 * Puts a finished run's files in place in two passes: first each target is checked with
 * StillAsFound, then OUT and the CFGs are committed in that order. Until OUT is committed, a
 * failure can still report that nothing was changed; after that the message says OUT is replaced.
 */
#include "output/output_commit.h"

#include "base/console_report.h"
#include "base/exit_codes.h"

namespace prepdxf {

int CommitOutputs(scenery::AtomicOutput& out, const std::string& outPath,
                  std::span<const WrittenCfg> cfgs) {
  const std::string_view unchanged = cfgs.empty()       ? "; OUT was not changed"
                                     : cfgs.size() == 1 ? "; neither OUT nor the CFG was changed"
                                                        : "; neither OUT nor the CFGs were changed";
  // The calls below fill it with their reason; because() holds a reference, so it sees the text of
  // the call that has just failed.
  std::string problem;
  // ": why", when it is known.
  auto because = [&] { return problem.empty() ? "" : ": "; };
  if (!out.StillAsFound(problem)) {
    return ReportFailure(kExitUnwritableOutput, "OUT ", outPath, " ", problem, unchanged);
  }
  for (const WrittenCfg& cfg : cfgs) {
    if (!cfg.target.StillAsFound(problem)) {
      return ReportFailure(kExitUnwritableOutput, cfg.option, " ", cfg.path, " ", problem,
                           unchanged);
    }
  }
  if (!out.Commit(problem)) {
    return ReportFailure(kExitUnwritableOutput, "cannot replace ", outPath, because(), problem,
                         unchanged);
  }
  for (const WrittenCfg& cfg : cfgs) {
    // The first failure ends the loop, with OUT and the CFGs before this one already replaced and
    // the later ones not tried.
    if (!cfg.target.Commit(problem)) {
      return ReportFailure(kExitUnwritableOutput, outPath, " is replaced, but ", cfg.path,
                           " cannot be", because(), problem,
                           "; the CFG is as it was: run again to write it");
    }
  }
  return kExitOk;
}

}  // namespace prepdxf
