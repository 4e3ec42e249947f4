// The parts of the platform layer that are alike on every system, built on
// the rest of it.
#include "platform.h"

namespace scenery::platform {

std::string_view KindWords(FileKind kind) {
  switch (kind) {
    case FileKind::Folder:
      return "a folder";
    case FileKind::Pipe:
      return "a pipe";
    case FileKind::Device:
      return "a device";
    case FileKind::Socket:
      return "a socket";
    case FileKind::Link:
      return "a symbolic link";
    default:
      return "no regular file";
  }
}

// Leaves `file` open for its owner; the kind is checked first, so no read waits on a pipe or
// device.
std::optional<std::string> ReadStart(FileHandle file, std::size_t size) {
  if (!IsRegularFile(file)) return std::nullopt;
  std::string bytes(size, '\0');
  std::size_t got = 0;
  // One read may give less than asked, so it goes on from `got` until `size` bytes are there or
  // the file ends.
  while (got < size) {
    std::int64_t read = Read(file, bytes.data() + got, size - got);
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  // Cuts off the zero bytes that a shorter file left unfilled: 100 asked and 30 read gives 30.
  bytes.resize(got);
  return bytes;
}

std::optional<std::string> ReadStartOf(std::string_view path, std::size_t size) {
  FileHandle file = OpenForReading(path);
  if (file == kNoFile) return std::nullopt;
  std::optional<std::string> start = ReadStart(file, size);
  Close(file);
  return start;
}

}  // namespace scenery::platform
