#include "output_file.h"

#include "file_errors.h"

namespace scenery {

namespace {

std::FILE* OpenWithBuffer(const ShortText& name, const char* mode) {
  char path[ShortText::kCapacity + 1];
  name.view().copy(path, name.size());
  path[name.size()] = '\0';
  std::FILE* file = std::fopen(path, mode);
  if (file != nullptr) std::setvbuf(file, nullptr, _IOFBF, OutputFile::kBufferSize);
  return file;
}

}  // namespace

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
}

bool OutputFile::Create(std::string_view path) {
  if (file_ != nullptr) std::fclose(file_);
  name_ = ShortText(path);
  file_ = OpenWithBuffer(name_, "wb");
  return file_ != nullptr;
}

bool OutputFile::ReopenForAppend() {
  Flush();
  std::fclose(file_);
  file_ = OpenWithBuffer(name_, "ab");
  return file_ != nullptr;
}

void OutputFile::Write(std::string_view piece) {
  if (piece.empty()) return;
#ifdef __GLIBC__
  std::size_t written = fwrite_unlocked(piece.data(), 1, piece.size(), file_);
#else
  std::size_t written = std::fwrite(piece.data(), 1, piece.size(), file_);
#endif
  if (written != piece.size()) throw FileWriteError(name_);
}

void OutputFile::Flush() {
  if (std::fflush(file_) != 0) throw FileWriteError(name_);
}

bool OutputFile::Close() {
  if (file_ == nullptr) return true;
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fflush(file) != 0) {
    std::fclose(file);
    throw FileWriteError(name_);
  }
  return std::fclose(file) == 0;
}

}  // namespace scenery
