// FileSizeLimit: a limit on the size of every file the test process writes,
// standing for a full disk, set and lifted where the test says, and lifted
// at the latest when it goes, so that a failed assertion leaves no limit on
// the tests after it. A write past it fails like any other, not by a signal.
// POSIX only.
#pragma once

#include <sys/resource.h>

#include <cstdint>

#include "platform.h"

namespace testing_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes) : bytes_(bytes) {
    scenery::IgnoreWriteSignals();
    known_ = getrlimit(RLIMIT_FSIZE, &before_) == 0;
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  std::uint64_t Bytes() const { return bytes_; }
  // True when the limit stands.
  bool Set() {
    rlimit limited = before_;
    limited.rlim_cur = static_cast<rlim_t>(bytes_);
    set_ = known_ && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    return set_;
  }
  bool Set(std::uint64_t bytes) {
    bytes_ = bytes;
    return Set();
  }
  // True when no limit of ours stands any more.
  bool Lift() {
    if (set_ && setrlimit(RLIMIT_FSIZE, &before_) == 0) set_ = false;
    return !set_;
  }

 private:
  std::uint64_t bytes_;
  rlimit before_{};
  bool known_ = false;
  bool set_ = false;
};

}  // namespace testing_support
