/*
 * Decides whether OUT may be replaced, before any of it is written. InputFiles gathers the paths
 * that make up IN; CheckOutTarget refuses when OUT is one of them, then accepts a new file, a
 * forced one or one that starts with prepdxf's mark.
 */
#include "output/out_target.h"

#include <optional>
#include <string_view>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "base/output_mark.h"
#include "input/input_check.h"

namespace prepdxf {

std::vector<std::string> InputFiles(GDALDataset& dataset, const std::string& inPath) {
  // IN is put in by hand, so that it is there even when GDAL returns no list; a path listed twice
  // does no harm, as the list is only searched.
  std::vector<std::string> files{inPath};
  char** list = dataset.GetFileList();
  for (char** name = list; name != nullptr && *name != nullptr; ++name) files.emplace_back(*name);
  CSLDestroy(list);
  return files;
}

int CheckOutTarget(const scenery::AtomicOutput& out, const std::string& outPath,
                   const std::vector<std::string>& inputFiles, const std::string& inPath,
                   bool inWrittenByPrepdxf, bool force) {
  // A file that is not there is none of IN's.
  std::optional<scenery::platform::FileIdentity> target =
      out.TargetExists() ? out.TargetIdentity() : std::nullopt;
  // Compared by file identity rather than by path, so that another spelling of the same file is
  // caught, and placed before the force test, so that --force cannot override it.
  if (target && AnyIsFile(inputFiles, *target)) {
    return ReportFailure(kExitUnwritableOutput, "OUT ", outPath,
                         " is the drawing being read or one of its files");
  }
  if (force || !out.TargetExists()) return kExitOk;
  std::optional<std::string> start = out.TargetStart(MarkedStartBytes());
  if (start && IsPrepdxfDrawing(*start)) return kExitOk;
  // A start that cannot be read is refused like a foreign one; only the wording differs.
  const std::string_view why = start
                                   ? " exists and is no drawing prepdxf wrote"
                                   : " exists and cannot be read to tell whether prepdxf wrote it";
  constexpr std::string_view kForceOnly = ": prepdxf replaces it only with --force";
  // Then IN and OUT were most likely given the wrong way round.
  if (inWrittenByPrepdxf) {
    return ReportFailure(kExitUnwritableOutput, "OUT ", outPath, why, kForceOnly, " (IN ", inPath,
                         " is a drawing prepdxf wrote: are IN and OUT the wrong way round?)");
  }
  return ReportFailure(kExitUnwritableOutput, "OUT ", outPath, why, kForceOnly);
}

}  // namespace prepdxf
