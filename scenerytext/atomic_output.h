// AtomicOutput: the one way an output is replaced. It is written under a
// temporary name (or none) in the folder of the file it replaces and takes
// that file's place in one rename (or link), only once it is complete. Until
// then the file stays exactly as it was, or absent. The folder is held from
// the start, so that the temporary file goes with every ending, whatever
// becomes of its name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "output_file.h"
#include "platform.h"

namespace scenery {

class AtomicOutput {
 public:
  using FileIdentity = platform::FileIdentity;

  AtomicOutput() = default;
  // A temporary file still there (a failed run) is removed.
  ~AtomicOutput();
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  // Takes `path` (through its chain of symbolic links when `followLinks`) to
  // the file that is to be replaced, and holds its folder; false with
  // `problem` set ("PATH is a pipe, not a regular file") when that is neither
  // a regular file nor absent.
  bool Resolve(std::string_view path, bool followLinks, std::string& problem);
  // The file that is replaced: the path, or the end of its chain of links.
  const std::string& Target() const { return target_; }
  // Identity of the file replaced, when it exists.
  std::optional<FileIdentity> TargetIdentity() const;
  bool TargetExists() const { return found_.has_value(); }
  // Whether the target's folder is there to make the temporary file in.
  bool FolderHeld() const { return folder_.IsOpen(); }
  // The first `size` bytes of the file replaced; nullopt when it cannot be read.
  std::optional<std::string> TargetStart(std::size_t size) const;
  // True when both replace the same file, whether it exists yet or not: one
  // folder, one name.
  bool SameTargetAs(const AtomicOutput& other) const;

  // A new file (none was there at Resolve) is then written without a name
  // until Commit, where the system can: a run that makes many files in one
  // folder changes its list of names once per file instead of three times.
  void WriteUnnamed() { writeUnnamed_ = true; }

  // Creates the temporary file beside the target and opens `out` on it,
  // under the name given to Resolve, which its errors then show.
  bool Begin(OutputFile& out);
  // Whether the target is still as Resolve found it (or gone): false with
  // `problem` set when another file or a link has taken its place meanwhile.
  bool StillAsFound(std::string& problem) const;
  // Puts the closed temporary file in the target's place, replacing only the
  // file Resolve found, with its permissions; false when that fails
  // (`problem` set when it is known why), the temporary file then being
  // removed.
  bool Commit(std::string& problem);
  // Removes the temporary file, if any.
  void Abandon();

 private:
  // A new file under a temporary name (kept in temporary_); kNoFile when
  // none can be made.
  platform::FileHandle CreateNamedTemporary();
  platform::HeldFolder::Placed PlaceCopyOfUnnamed();

  std::string path_;    // as given to Resolve
  std::string target_;  // the end of its links
  std::string name_;    // the target's name within its folder
  platform::HeldFolder folder_;
  std::optional<FileIdentity> found_;  // the file there at Resolve
  std::string temporary_;              // the temporary file's name within the folder
  bool writeUnnamed_ = false;
  platform::FileHandle unnamed_ = platform::kNoFile;  // the temporary file without a name
};

}  // namespace scenery
