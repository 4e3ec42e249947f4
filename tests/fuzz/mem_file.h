// MemFile: an anonymous in-memory file that the programs' readers and writers
// open by name, so a fuzz input never touches the disk.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

class MemFile {
 public:
  explicit MemFile(const char* label) : fd_(memfd_create(label, 0)) {
    if (fd_ < 0) std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemFile() { ::close(fd_); }
  MemFile(const MemFile&) = delete;
  MemFile& operator=(const MemFile&) = delete;

  // The name under which LineReader and OutputFile open it afresh.
  std::string_view Path() const { return path_; }

  void Fill(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      ssize_t wrote = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (wrote <= 0) std::abort();
      done += static_cast<std::size_t>(wrote);
    }
  }
  void Fill(std::string_view text) {
    Fill(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

  std::string Contents() const {
    std::string text;
    char chunk[65536];
    off_t offset = 0;
    for (;;) {
      ssize_t got = pread(fd_, chunk, sizeof chunk, offset);
      if (got < 0) std::abort();
      if (got == 0) return text;
      text.append(chunk, static_cast<std::size_t>(got));
      offset += got;
    }
  }

 private:
  int fd_;
  std::string path_;
};

// Console lines of the programs go to stdout; libFuzzer and the sanitizers
// report on stderr, which stays.
void SilenceStdout();

}  // namespace fuzzing
