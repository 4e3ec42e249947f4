// What the files of the Windows platform layer share: opening a file only to
// look at it, its identity, and the temporary files of held folders, noted
// for removal at an abnormal end.
#pragma once

#include <windows.h>

#include <string>

#include "platform.h"

namespace scenery::platform::windows {

// A handle that reads nothing, only what the system knows of the file (a
// folder too); the link itself when not `followLinks`.
HANDLE OpenToLook(const std::string& path, bool followLinks);
bool IdentityOfOpen(HANDLE handle, FileIdentity& identity);

// Creates the file `path`, which must not exist, open for writing, and notes
// it; INVALID_HANDLE_VALUE when it cannot be made, `taken` then saying
// whether the name was in use.
HANDLE CreateNotedFile(const std::string& path, bool& taken);
// The file `path` is no longer removed at an abnormal end.
void ForgetNotedFile(const std::string& path);

}  // namespace scenery::platform::windows
