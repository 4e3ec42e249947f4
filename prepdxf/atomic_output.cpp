#include "atomic_output.h"

#include <cstddef>

namespace prepdxf {

namespace {

// Chains of links longer than this are taken for loops, as the system does.
constexpr int kMaxLinkHops = 40;
// The longest name of one folder entry on the usual file systems, in bytes.
constexpr std::size_t kLongestEntryName = 255;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindWords(FileKind kind) {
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
      return "a chain of too many links";
    default:
      return "no regular file";
  }
}

}  // namespace

AtomicOutput::~AtomicOutput() {
  Abandon();
}

bool AtomicOutput::Resolve(const std::string& outPath, std::string& problem) {
  target_ = outPath;
  FileKind kind = KindOf(target_, false);
  for (int hop = 0; kind == FileKind::Link && hop < kMaxLinkHops; ++hop) {
    std::string text = LinkText(target_);
    if (text.empty()) break;
    target_ = text.front() == '/' ? text : FolderOf(target_) + text;
    kind = KindOf(target_, false);
  }
  if (kind == FileKind::Absent || kind == FileKind::Regular) return true;
  problem = "OUT " + outPath + " is " + KindWords(kind) + ", not a regular file";
  return false;
}

bool AtomicOutput::Begin(scenery::OutputFile& out) {
  Abandon();
  std::string folder = FolderOf(target_);
  std::string name = NameOf(target_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tag = RandomTag();
    // A dot in front keeps the unfinished file out of plain listings; a
    // name near the longest a folder holds gets a short one.
    std::string entry = "." + name + "." + tag + ".tmp";
    if (entry.size() > kLongestEntryName) entry = ".prepdxf-" + tag + ".tmp";
    std::string candidate = folder + entry;
    if (!CreateTemporary(candidate)) {
      if (KindOf(candidate, false) != FileKind::Absent) continue;  // taken: another name
      return false;
    }
    temporary_ = candidate;
    if (!out.Create(temporary_)) {
      Abandon();
      return false;
    }
    return true;
  }
  return false;
}

bool AtomicOutput::Commit() {
  if (temporary_.empty()) return false;
  // The replacement keeps the permissions of the file it replaces.
  if (std::optional<unsigned> permissions = PermissionsOf(target_)) {
    SetPermissions(temporary_, *permissions);
  }
  if (!RenameOver(temporary_, target_)) {
    Abandon();
    return false;
  }
  RemoveAtAbnormalEnd("");
  temporary_.clear();
  return true;
}

void AtomicOutput::Abandon() {
  if (temporary_.empty()) return;
  RemoveFile(temporary_);
  RemoveAtAbnormalEnd("");
  temporary_.clear();
}

}  // namespace prepdxf
