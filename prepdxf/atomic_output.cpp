/*
 * Writes an output file under a temporary name and renames it over its target at the end. Resolve
 * comes first, since it fixes the target, the held folder and the identity of the file found
 * there, on which the other methods rely. Begin then creates the temporary file, and Commit places
 * it or removes it. The name in temporary_ marks a file still to be cleaned up, which Abandon
 * does.
 */
#include "atomic_output.h"

#include <cstddef>

namespace prepdxf {

namespace {

// Chains of links longer than this are taken for loops, as the system does.
constexpr int kMaxLinkHops = 40;

// Keeps the slash, so that a name can be appended directly: "a/b.dxf" gives "a/", and a bare name
// gives an empty string.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindWords(FileKind kind, bool followLinks) {
  switch (kind) {
    case FileKind::Folder:
      return "a folder";
    case FileKind::Pipe:
      return "a pipe";
    case FileKind::Device:
      return "a device";
    case FileKind::Socket:
      return "a socket";
    case FileKind::Link:
      return followLinks ? "a chain of too many links" : "a symbolic link";
    default:
      return "no regular file";
  }
}

}  // namespace

AtomicOutput::~AtomicOutput() {
  Abandon();
}

bool AtomicOutput::Resolve(const std::string& path, bool followLinks, std::string& problem) {
  target_ = path;
  FileKind kind = KindOf(target_, false);
  for (int hop = 0; followLinks && kind == FileKind::Link && hop < kMaxLinkHops; ++hop) {
    std::string text = LinkText(target_);
    if (text.empty()) break;
    // A relative link counts from the folder of the link itself: "out/a.dxf" pointing to "b.dxf"
    // leads to "out/b.dxf".
    target_ = text.front() == '/' ? text : FolderOf(target_) + text;
    kind = KindOf(target_, false);
  }
  if (kind != FileKind::Absent && kind != FileKind::Regular) {
    problem = path + " is " + KindWords(kind, followLinks) + ", not a regular file";
    return false;
  }
  name_ = NameOf(target_);
  // Without its folder the target cannot be made: Begin says so.
  found_.reset();
  if (folder_.Open(FolderOf(target_)) && kind == FileKind::Regular) {
    found_ = folder_.IdentityOf(name_);
  }
  return true;
}

std::optional<std::string> AtomicOutput::TargetStart(std::size_t size) const {
  return folder_.ReadStart(name_, size);
}

// Compares folder identity and name rather than paths, so two spellings of one target match even
// before the file exists. A folder without an identity matches nothing.
bool AtomicOutput::SameTargetAs(const AtomicOutput& other) const {
  std::optional<FileIdentity> folder = folder_.Identity();
  return folder && folder == other.folder_.Identity() && name_ == other.name_;
}

bool AtomicOutput::Begin(scenery::OutputFile& out) {
  Abandon();
  if (name_.empty()) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tag = RandomTag();
    // A dot in front keeps the unfinished file out of plain listings.
    std::string candidate = "." + name_ + "." + tag + ".tmp";
    if (candidate.size() > kLongestFileName) candidate = ".prepdxf-" + tag + ".tmp";
    bool taken = false;
    scenery::platform::FileHandle file = folder_.CreateTemporary(candidate, taken);
    if (file == scenery::platform::kNoFile) {
      // Only a name already in use is worth another tag; any other failure would recur.
      if (taken) continue;
      return false;
    }
    // Recorded before Adopt, so that a file that out fails to adopt is still removed by Abandon.
    temporary_ = candidate;
    return out.Adopt(file, FolderOf(target_) + candidate);
  }
  return false;
}

bool AtomicOutput::StillAsFound(std::string& problem) const {
  FileKind kind = folder_.KindOf(name_);
  // Gone meanwhile: nothing there is lost.
  if (kind == FileKind::Absent) return true;
  if (found_ && kind == FileKind::Regular && folder_.IdentityOf(name_) == found_) return true;
  problem = found_ ? "was replaced during the run" : "appeared during the run";
  return false;
}

bool AtomicOutput::Commit(std::string& problem) {
  if (temporary_.empty()) return false;
  // Checked again just before the rename: only the very file that Resolve found may be replaced.
  // Otherwise the placing is asked not to replace, and a file that has taken the name is reported
  // as NameTaken.
  const bool replace =
      found_ && folder_.KindOf(name_) == FileKind::Regular && folder_.IdentityOf(name_) == found_;
  // The replacement keeps the permissions of the file it replaces.
  if (std::optional<unsigned> permissions = replace ? folder_.PermissionsOf(name_) : std::nullopt) {
    folder_.SetPermissions(temporary_, *permissions);
  }
  switch (folder_.PlaceTemporary(temporary_, name_, replace)) {
    case HeldFolder::Placed::Done:
      // The file now bears the target's name, so nothing is left for the destructor to remove.
      temporary_.clear();
      return true;
    case HeldFolder::Placed::NameTaken:
      problem = "it appeared during the run";
      break;
    case HeldFolder::Placed::Failed:
      // problem is left as the caller passed it, as it also is when there was no temporary file to
      // commit.
      break;
  }
  Abandon();
  return false;
}

// Clearing the name makes repeated calls harmless: Begin, a failed Commit and the destructor all
// come here.
void AtomicOutput::Abandon() {
  if (temporary_.empty()) return;
  folder_.RemoveTemporary(temporary_);
  temporary_.clear();
}

}  // namespace prepdxf
