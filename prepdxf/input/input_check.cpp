/*
 * Judges a path first by its spelling, then by what lies on disk. CheckInputPath turns away URLs
 * and foreign /vsi names without touching the disk, then has LocalFileOf find the file behind the
 * path and accepts or refuses it by kind. LocalFileOf strips an archive prefix and walks the
 * remaining path until something other than a folder turns up. AnyIsFile uses the same mapping to
 * compare GDAL names with a file by identity, not by spelling.
 */
#include "input/input_check.h"

#include <string_view>

#include "path_names.h"

namespace prepdxf {

namespace {

namespace platform = scenery::platform;
using platform::FileKind;

// GDAL's virtual file systems that read local archives; every other /vsi
// path (curl, s3, stdin, memory, ...) is refused.
constexpr std::string_view kArchivePrefixes[] = {"/vsizip/", "/vsitar/", "/vsigzip/"};

std::string_view ArchivePrefixOf(std::string_view path) {
  for (std::string_view prefix : kArchivePrefixes) {
    if (path.substr(0, prefix.size()) == prefix) return prefix;
  }
  return {};
}

// The first thing along `rest` that exists and is no folder: the archive.
std::string ArchiveAlong(const std::string& rest) {
  // Braces mark where the archive's name ends: "{/a/b.zip}/c.shp" gives "/a/b.zip" without a look
  // at the disk. An unclosed brace gives no archive.
  if (!rest.empty() && rest.front() == '{') {
    std::size_t close = rest.find('}');
    return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
  }
  // Starting at 1 keeps the leading slash of an absolute path from ending an empty prefix:
  // "/data/m.zip/a.shp" tries "/data", then "/data/m.zip".
  std::size_t end = rest.find('/', 1);
  for (;;) {
    std::string prefix = end == std::string::npos ? rest : rest.substr(0, end);
    FileKind kind = platform::KindOf(prefix, true);
    if (kind == FileKind::Absent) return {};
    if (kind != FileKind::Folder) return prefix;
    if (end == std::string::npos) return {};
    end = rest.find('/', end + 1);
  }
}

}  // namespace

std::string LocalFileOf(const std::string& path) {
  std::string_view prefix = ArchivePrefixOf(path);
  // A plain path comes back unchanged whether or not it exists; callers must look for themselves.
  if (prefix.empty()) return path.substr(0, 4) == "/vsi" ? std::string() : path;
  std::string archive = ArchiveAlong(path.substr(prefix.size()));
  // An archive inside another virtual file system is not followed.
  if (archive.substr(0, 4) == "/vsi") return {};
  return archive;
}

bool CheckInputPath(const std::string& path, std::string& problem) {
  if (path.find("://") != std::string::npos) {
    problem = "IN " + path + " is a URL: prepdxf reads local files only";
    return false;
  }
  bool virtualPath = path.substr(0, 4) == "/vsi";
  if (virtualPath && ArchivePrefixOf(path).empty()) {
    problem = "IN " + path +
              " names a network or virtual file system: prepdxf reads local files and the "
              "members of local archives (/vsizip/, /vsitar/, /vsigzip/) only";
    return false;
  }
  std::string local = LocalFileOf(path);
  if (local.empty()) {
    // Only an empty IN gets here without being virtual; it passes this check.
    if (!virtualPath) return true;
    problem = "IN " + path + ": no local archive found along this path";
    return false;
  }
  FileKind kind = platform::KindOf(local, true);
  // IsMissing tells a path that is not there from one that cannot be looked at, as KindOf gives
  // Absent for both.
  if (kind == FileKind::Absent && local == path && platform::IsMissing(path)) {
    // Links are not followed here, so a dangling one shows as a link.
    problem = platform::KindOf(path, false) == FileKind::Link
                  ? "it is a symbolic link to a file that does not exist"
                  : "it does not exist";
    return false;
  }
  // What cannot be looked at is left to GDAL to report.
  if (kind == FileKind::Absent || kind == FileKind::Regular) return true;
  // A folder of shapefiles is read file by file: none of them may stall it.
  if (kind == FileKind::Folder && local == path) {
    for (const std::string& entry : platform::FolderEntries(path)) {
      const std::string name = scenery::PathInFolder(path, entry);
      FileKind inside = platform::KindOf(name, true);
      // Subfolders are accepted but not descended into.
      if (inside == FileKind::Absent || inside == FileKind::Regular || inside == FileKind::Folder) {
        continue;
      }
      problem = "the folder " + path + " holds " + std::string(platform::KindWords(inside)) + ", " +
                name + ", which is no regular file";
      return false;
    }
    return true;
  }
  problem = (local == path ? "IN " + path : "the archive " + local + " of IN") + " is " +
            std::string(platform::KindWords(kind)) + ", not a regular file";
  return false;
}

bool AnyIsFile(const std::vector<std::string>& files, const platform::FileIdentity& identity) {
  for (const std::string& file : files) {
    std::string local = LocalFileOf(file);
    // Names with no local file behind them cannot match.
    if (local.empty()) continue;
    std::optional<platform::FileIdentity> found = platform::IdentityOf(local);
    if (found && *found == identity) return true;
  }
  return false;
}

}  // namespace prepdxf
