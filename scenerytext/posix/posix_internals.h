// Inside the POSIX platform layer: the temporary files of held folders,
// noted for removal at an abnormal end.
#pragma once

#include <string_view>

namespace scenery::platform::posix {

// Creates `name` in the folder `folder` (a descriptor), which must not exist,
// open for writing, and notes it with no ending signal in between; -1 when
// it cannot be made, `taken` then saying whether the name was in use.
int CreateNotedFile(int folder, std::string_view name, bool& taken);
// The file `name` of `folder` is no longer removed at an abnormal end.
void ForgetNotedFile(int folder, std::string_view name);

}  // namespace scenery::platform::posix
