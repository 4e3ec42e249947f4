// The parts of the platform layer that are alike on every system, built on
// the rest of it.
#include <memory>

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

Copied CopyInto(FileHandle to, FileHandle from, std::uint64_t offset, std::uint64_t size) {
  std::uint64_t done = CopyWithinSystem(to, from, offset, size);
  if (done >= size) return Copied::All;
  constexpr std::size_t kBlock = 131072;
  const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
  while (done < size) {
    const std::size_t want = size - done < kBlock ? static_cast<std::size_t>(size - done) : kBlock;
    const std::int64_t got = ReadAt(from, block.get(), want, offset + done);
    if (got <= 0) return Copied::ReadFailed;
    if (!WriteAll(to, block.get(), static_cast<std::size_t>(got))) return Copied::WriteFailed;
    done += static_cast<std::uint64_t>(got);
  }
  return Copied::All;
}

std::optional<std::string> ReadStart(FileHandle file, std::size_t size) {
  if (!IsRegularFile(file)) return std::nullopt;
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    std::int64_t read = Read(file, bytes.data() + got, size - got);
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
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
