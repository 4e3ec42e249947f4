// What prepdxf asks of the machine about files, beyond reading and writing
// them: the kind of a path, file identity, symbolic links, and the folder an
// output is made in, held from its check to its replacement.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform.h"

namespace prepdxf {

enum class FileKind { Absent, Regular, Folder, Pipe, Device, Socket, Link, Other };

// The kind of `path`, following symbolic links or not. Absent also when the
// path cannot be looked at.
FileKind KindOf(const std::string& path, bool followLinks);

// True when the system says there is nothing at `path` (links followed): no
// such file, or a part of the path that is no folder. False when the path
// merely cannot be looked at.
bool IsMissing(const std::string& path);

// What the system knows an existing file by (links followed), as the
// translators' platform layer tells it.
using FileIdentity = scenery::platform::FileIdentity;
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The text of a symbolic link; empty when `path` is none.
std::string LinkText(const std::string& path);

// Six letters and digits that differ from run to run and call to call.
std::string RandomTag();

// The longest name of one file within a folder.
inline constexpr std::size_t kLongestFileName = 255;

// A folder held open from the check of a file in it to that file's
// replacement: the temporary file is made, renamed and removed in the folder
// that was checked, whatever becomes of the folder's name meanwhile. Names
// given to it are names of entries of the folder, never followed when they
// are symbolic links.
class HeldFolder {
 public:
  using FileHandle = scenery::platform::FileHandle;

  HeldFolder() = default;
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  // Holds the folder `path` leads to ("" for the current folder); false when
  // there is none.
  bool Open(const std::string& path);
  bool IsOpen() const { return handle_ != scenery::platform::kNoFile; }
  FileHandle Handle() const { return handle_; }
  std::optional<FileIdentity> Identity() const;

  FileKind KindOf(const std::string& name) const;
  std::optional<FileIdentity> IdentityOf(const std::string& name) const;
  std::optional<unsigned> PermissionsOf(const std::string& name) const;
  bool SetPermissions(const std::string& name, unsigned permissions) const;
  // The first `size` bytes of the regular file `name` (all of a shorter
  // one); nullopt when it cannot be read.
  std::optional<std::string> ReadStart(const std::string& name, std::size_t size) const;

  // Creates `name`, which must not exist, open for writing, and names it to
  // the removal at an abnormal end (RemoveAtAbnormalEnd) with no gap between
  // the two. kNoFile when it cannot be made; `taken` then says whether the
  // name was in use.
  FileHandle CreateTemporary(const std::string& name, bool& taken) const;
  // Removes the temporary file `name` and forgets it.
  void RemoveTemporary(const std::string& name) const;

  enum class Placed { Done, NameTaken, Failed };
  // Gives the temporary file `from` the name `to` in one step, replacing the
  // file there when `replace`, else only while nothing has that name.
  Placed PlaceTemporary(const std::string& from, const std::string& to, bool replace) const;

 private:
  void Close();

  FileHandle handle_ = scenery::platform::kNoFile;
};

}  // namespace prepdxf
