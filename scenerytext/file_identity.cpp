// Files are told apart by the identity the platform layer reads: device and
// inode number on POSIX systems, volume serial number and file index on
// Windows.
#include "file_identity.h"

#include "platform.h"

namespace scenery {

bool IsSameFile(std::string_view firstName, std::string_view secondName) {
  platform::FileIdentity first;
  platform::FileIdentity second;
  return platform::IdentityOf(firstName, first) && platform::IdentityOf(secondName, second) &&
         first == second;
}

}  // namespace scenery
