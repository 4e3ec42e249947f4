// Whether two file names lead to one file: the same file reached through a
// relative or absolute path, a detour through "..", a symbolic or a hard link.
// Files are told apart by what the system knows them by, not by their names.
#pragma once

#include <string_view>

namespace scenery {

// True only when both names lead to an existing file and it is the same one.
// A name that leads nowhere is the same file as nothing.
bool IsSameFile(std::string_view firstName, std::string_view secondName);

}  // namespace scenery
