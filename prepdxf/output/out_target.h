// OUT before anything is written: never one of IN's files, and an existing
// file replaced without --force only when it is a drawing prepdxf wrote.
#pragma once

#include <gdal_priv.h>

#include <string>
#include <vector>

#include "atomic_output.h"

namespace prepdxf {

// IN and the files GDAL opened with it (sidecars, the archive of a member).
std::vector<std::string> InputFiles(GDALDataset& dataset, const std::string& inPath);

// kExitOk when `out` (resolved from `outPath`) may be replaced; otherwise the
// exit code, after reporting why (and that IN and OUT may have been given
// the wrong way round, when `inWrittenByPrepdxf`).
int CheckOutTarget(const scenery::AtomicOutput& out, const std::string& outPath,
                   const std::vector<std::string>& inputFiles, const std::string& inPath,
                   bool inWrittenByPrepdxf, bool force);

}  // namespace prepdxf
