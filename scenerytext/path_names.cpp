/*
 * Cuts and joins path text around one index, the start of the last name, so folder and name put
 * together give the path back and both views point into the caller's text.
 */
#include "path_names.h"

#include "platform.h"

namespace scenery {

namespace {

std::size_t NameStart(std::string_view path) {
  std::size_t start = path.size();
  while (start > 0 && !platform::IsFolderSeparator(path[start - 1])) --start;
  return start;
}

}  // namespace

std::string_view FolderOfPath(std::string_view path) {
  return path.substr(0, NameStart(path));
}

std::string_view NameOfPath(std::string_view path) {
  return path.substr(NameStart(path));
}

bool IsAbsolutePath(std::string_view path) {
  if (path.empty()) return false;
  return platform::IsFolderSeparator(path.front()) ||
         (path.size() >= 2 && path[1] == ':' && platform::IsFolderSeparator(':'));
}

std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !platform::IsFolderSeparator(path.back())) path += '/';
  path += name;
  return path;
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const std::string_view name = NameOfPath(path);
  std::size_t end = path.size();
  const std::size_t dot = name.rfind('.');
  if (name != "." && name != ".." && dot != std::string_view::npos && dot > 0) {
    // The dot is counted from the start of the name: "maps/a.txt" has 10 characters and its name
    // 5, with the dot at 1, so 10 - 5 + 1 = 6 keeps "maps/a".
    end = path.size() - name.size() + dot;
  }
  std::string replaced(path.substr(0, end));
  replaced += extension;
  return replaced;
}

}  // namespace scenery
