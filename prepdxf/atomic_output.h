// AtomicOutput: OUT is written under a temporary name in the folder of the
// file it replaces and takes that file's place in one rename, only once the
// whole run has succeeded. Until then OUT stays exactly as it was, or absent.
#pragma once

#include <optional>
#include <string>

#include "file_platform.h"
#include "output_file.h"

namespace prepdxf {

class AtomicOutput {
 public:
  AtomicOutput() = default;
  // A temporary file still there (a failed run) is removed.
  ~AtomicOutput();
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  // Follows OUT through symbolic links to the file that is to be replaced;
  // false with `problem` set when that is neither a regular file nor absent.
  bool Resolve(const std::string& outPath, std::string& problem);
  // The file that is replaced: OUT, or the end of its chain of links.
  const std::string& Target() const { return target_; }
  // Identity of the file replaced, when it exists.
  std::optional<FileIdentity> TargetIdentity() const { return IdentityOf(target_); }

  // Creates the temporary file beside the target and opens `out` on it.
  bool Begin(scenery::OutputFile& out);
  // Puts the closed temporary file in the target's place; false when that
  // fails, the temporary file then being removed.
  bool Commit();
  // Removes the temporary file, if any.
  void Abandon();

 private:
  std::string target_;
  std::string temporary_;
};

}  // namespace prepdxf
