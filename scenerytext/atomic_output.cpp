#include "atomic_output.h"

#include <chrono>
#include <random>
#include <vector>

#include "path_names.h"

namespace scenery {

namespace {

using platform::FileKind;

// Chains of links longer than this are taken for loops, as the system does.
constexpr int kMaxLinkHops = 40;

// Six letters and digits that differ from run to run and call to call; each
// thread draws from its own generator.
std::string RandomTag() {
  thread_local std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string tag(6, 'a');
  for (char& c : tag) c = kLetters[generator() % (sizeof kLetters - 1)];
  return tag;
}

}  // namespace

AtomicOutput::~AtomicOutput() {
  Abandon();
}

bool AtomicOutput::Resolve(std::string_view path, bool followLinks, std::string& problem) {
  Abandon();
  path_ = path;
  target_ = path;
  FileKind kind = platform::KindOf(target_, false);
  for (int hop = 0; followLinks && kind == FileKind::Link && hop < kMaxLinkHops; ++hop) {
    std::string text = platform::LinkText(target_);
    if (text.empty()) break;
    // A link's relative text is read from the link's own folder.
    target_ = IsAbsolutePath(text) ? text : PathInFolder(FolderOfPath(target_), text);
    kind = platform::KindOf(target_, false);
  }
  if (kind != FileKind::Absent && kind != FileKind::Regular) {
    problem = path_ + " is " +
              std::string(followLinks && kind == FileKind::Link ? "a chain of too many links"
                                                                : platform::KindWords(kind)) +
              ", not a regular file";
    return false;
  }
  name_ = NameOfPath(target_);
  // Without its folder the target cannot be made: Begin says so.
  found_.reset();
  if (folder_.Open(FolderOfPath(target_)) && kind == FileKind::Regular) {
    found_ = folder_.IdentityOf(name_);
  }
  return true;
}

std::optional<AtomicOutput::FileIdentity> AtomicOutput::TargetIdentity() const {
  return platform::IdentityOf(target_);
}

std::optional<std::string> AtomicOutput::TargetStart(std::size_t size) const {
  return folder_.ReadStart(name_, size);
}

bool AtomicOutput::SameTargetAs(const AtomicOutput& other) const {
  std::optional<FileIdentity> folder = folder_.Identity();
  return folder && folder == other.folder_.Identity() && name_ == other.name_;
}

bool AtomicOutput::Begin(OutputFile& out) {
  Abandon();
  if (name_.empty() || !folder_.IsOpen()) return false;
  if (writeUnnamed_ && !found_) {
    platform::FileHandle kept = platform::kNoFile;
    platform::FileHandle file = folder_.CreateUnnamed(kept);
    if (file != platform::kNoFile) {
      unnamed_ = kept;
      return out.Adopt(file, path_);
    }
  }
  const platform::FileHandle file = CreateNamedTemporary();
  return file != platform::kNoFile && out.Adopt(file, path_);
}

platform::FileHandle AtomicOutput::CreateNamedTemporary() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tag = RandomTag();
    // A dot in front keeps the unfinished file out of plain listings.
    std::string candidate = "." + name_ + "." + tag + ".tmp";
    if (candidate.size() > platform::kLongestFileName) candidate = "." + tag + ".tmp";
    bool taken = false;
    platform::FileHandle file = folder_.CreateTemporary(candidate, taken);
    if (file == platform::kNoFile) {
      if (taken) continue;
      return platform::kNoFile;
    }
    temporary_ = candidate;
    return file;
  }
  return platform::kNoFile;
}

// A file system that makes files without names but refuses to link one
// into the folder: its bytes are copied under a temporary name.
platform::HeldFolder::Placed AtomicOutput::PlaceCopyOfUnnamed() {
  using Placed = platform::HeldFolder::Placed;
  const platform::FileHandle copy = CreateNamedTemporary();
  if (copy == platform::kNoFile) return Placed::Failed;
  std::vector<char> block(std::size_t{1} << 16);
  std::uint64_t at = 0;
  bool copied = true;
  for (;;) {
    const std::int64_t got = platform::ReadAt(unnamed_, block.data(), block.size(), at);
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    if (!platform::WriteAll(copy, block.data(), static_cast<std::size_t>(got))) {
      copied = false;
      break;
    }
    at += static_cast<std::uint64_t>(got);
  }
  copied = platform::Close(copy) && copied;
  return copied ? folder_.PlaceTemporary(temporary_, name_, false) : Placed::Failed;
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
  platform::HeldFolder::Placed placed = platform::HeldFolder::Placed::Failed;
  if (unnamed_ != platform::kNoFile) {
    // Made only where no file was found: it replaces none.
    placed = folder_.PlaceUnnamed(unnamed_, name_);
    if (placed == platform::HeldFolder::Placed::Failed) placed = PlaceCopyOfUnnamed();
  } else {
    if (temporary_.empty()) return false;
    const bool replace =
        found_ && folder_.KindOf(name_) == FileKind::Regular && folder_.IdentityOf(name_) == found_;
    // The replacement keeps the permissions of the file it replaces.
    if (std::optional<unsigned> permissions =
            replace ? folder_.PermissionsOf(name_) : std::nullopt) {
      folder_.SetPermissions(temporary_, *permissions);
    }
    placed = folder_.PlaceTemporary(temporary_, name_, replace);
  }
  switch (placed) {
    case platform::HeldFolder::Placed::Done:
      temporary_.clear();
      Abandon();
      return true;
    case platform::HeldFolder::Placed::NameTaken:
      problem = "it appeared during the run";
      break;
    case platform::HeldFolder::Placed::Failed:
      break;
  }
  Abandon();
  return false;
}

void AtomicOutput::Abandon() {
  if (unnamed_ != platform::kNoFile) {
    // Not named, it goes with its last handle.
    platform::Close(unnamed_);
    unnamed_ = platform::kNoFile;
  }
  if (temporary_.empty()) return;
  folder_.RemoveTemporary(temporary_);
  temporary_.clear();
}

}  // namespace scenery
