// The exit codes of prepdxf.
#pragma once

namespace prepdxf {

enum ExitCode : int {
  kExitOk = 0,
  kExitUsage = 1,               // no arguments, an unknown or malformed option
  kExitUnreadableInput = 2,     // IN cannot be opened or read through GDAL
  kExitUnwritableOutput = 3,    // OUT cannot be created or written, or is IN itself
  kExitNothingToTranslate = 4,  // no area or line is on a layer a translator reads
};

}  // namespace prepdxf
