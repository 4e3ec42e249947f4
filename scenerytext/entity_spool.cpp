#include "entity_spool.h"

#include "file_errors.h"

namespace scenery {

EntitySpool::EntitySpool(std::string_view besideFile, std::size_t streams, std::size_t chunkBytes)
    : besideFile_(besideFile),
      chunkBytes_(chunkBytes < kHeaderBytes + kLargestRecord ? kHeaderBytes + kLargestRecord
                                                             : chunkBytes),
      streams_(streams),
      description_(Concat("a temporary file beside ", besideFile)) {
  for (Stream& stream : streams_) stream.tail = std::make_unique<char[]>(chunkBytes_ + kReadAhead);
}

EntitySpool::~EntitySpool() {
  if (file_ != platform::kNoFile) platform::Close(file_);
}

// Beside the first output, where the outputs' disk space is; in the system's
// temporary folder when that folder takes no new file.
void EntitySpool::MakeFile() {
  file_ = platform::CreateScratchFile(besideFile_);
  if (file_ == platform::kNoFile) {
    file_ = platform::CreateTemporaryScratchFile();
    if (file_ == platform::kNoFile) throw FileWriteError(description_);
    description_ = "a temporary file in the temporary folder";
  }
  readChunk_ = AlignedBytes(chunkBytes_ + kReadAhead);
}

// Writes the stream's full last chunk at the end of the file, linked from the
// stream's previous chunk there. A 0 byte marks where its records end.
void EntitySpool::Spill(Stream& stream) {
  if (file_ == platform::kNoFile) MakeFile();
  char* tail = stream.tail.get();
  if (stream.used < chunkBytes_) tail[stream.used] = 0;
  std::memcpy(tail, &kNoChunk, kHeaderBytes);
  const std::uint64_t offset = fileBytes_;
  if (!platform::WriteAt(file_, tail, chunkBytes_, offset)) throw FileWriteError(description_);
  if (stream.lastChunk != kNoChunk) {
    char link[kHeaderBytes];
    std::memcpy(link, &offset, kHeaderBytes);
    if (!platform::WriteAt(file_, link, kHeaderBytes, stream.lastChunk)) {
      throw FileWriteError(description_);
    }
  } else {
    stream.firstChunk = offset;
  }
  stream.lastChunk = offset;
  ++stream.chunks;
  fileBytes_ += chunkBytes_;
  stream.used = kHeaderBytes;
}

EntitySpool::Reader::Reader(EntitySpool& spool, std::size_t stream)
    : spool_(spool),
      stream_(stream),
      nextChunk_(spool.streams_[stream].firstChunk),
      chunksLeft_(spool.streams_[stream].chunks) {}

const char* EntitySpool::Reader::NextChunk() {
  const Stream& stream = spool_.streams_[stream_];
  if (chunksLeft_ > 0) {
    char* chunk = spool_.readChunk_.get();
    std::int64_t got = platform::ReadAt(spool_.file_, chunk, spool_.chunkBytes_, nextChunk_);
    if (got != static_cast<std::int64_t>(spool_.chunkBytes_)) {
      throw FileReadError(spool_.description_);
    }
    std::memcpy(&nextChunk_, chunk, kHeaderBytes);
    --chunksLeft_;
    position_ = chunk + kHeaderBytes;
    end_ = chunk + spool_.chunkBytes_;
  } else if (!tailRead_) {
    tailRead_ = true;
    position_ = stream.tail.get() + kHeaderBytes;
    end_ = stream.tail.get() + stream.used;
  } else {
    return nullptr;
  }
  // A chunk holds at least one record.
  return position_ < end_ && *position_ != 0 ? position_ : nullptr;
}

}  // namespace scenery
