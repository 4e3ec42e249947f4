// Quieting the programs' console during fuzzing.
#include "mem_file.h"

#include <fcntl.h>

namespace fuzzing {

void SilenceStdout() {
  int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0 || dup2(devNull, STDOUT_FILENO) < 0) std::abort();
  ::close(devNull);
}

}  // namespace fuzzing
