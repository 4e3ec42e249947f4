// Names of files by their parts, as the system separates folders: the folder
// a file is in, its name there, a name within a folder, and a name with
// another extension. Only the text is looked at, never the files.
#pragma once

#include <string>
#include <string_view>

namespace scenery {

// The folder part of `path` with its separator ("" for a name alone).
std::string_view FolderOfPath(std::string_view path);
// The name after the last separator.
std::string_view NameOfPath(std::string_view path);
// Whether `path` names its file from the root (of a drive, on Windows).
bool IsAbsolutePath(std::string_view path);
// `name` within the folder `folder` ("" for the current folder).
std::string PathInFolder(std::string_view folder, std::string_view name);
// `path` with the extension of its last name (from its last dot, unless that
// starts the name) replaced by `extension` (".sca"), or given it.
std::string WithExtension(std::string_view path, std::string_view extension);

}  // namespace scenery
