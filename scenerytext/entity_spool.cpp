/*
 * Moves full chunks of the streams from memory to one scratch file and reads each stream back in
 * order. Chunks of different streams lie mixed in that file, so each begins with the offset of its
 * own stream's next chunk. A reader follows this chain, then takes the chunk still in memory, then
 * goes on to the same stream of the continuing spool. Filling must be over before reading starts,
 * because a reader notes the chain's start and length once and reads the last chunk in place.
 */
#include "entity_spool.h"

#include "file_errors.h"

namespace scenery {

// The chunk size is raised to fit the header and one largest record, so that a record always fits
// once a spill has emptied the tail.
EntitySpool::EntitySpool(std::string_view besideFile, std::size_t streams, std::size_t chunkBytes)
    : besideFile_(besideFile),
      chunkBytes_(chunkBytes < kHeaderBytes + kLargestRecord ? kHeaderBytes + kLargestRecord
                                                             : chunkBytes),
      streams_(streams),
      description_(Concat("a temporary file beside ", besideFile)) {
  // The extra bytes take the 8-byte reads and writes that run past the last record.
  for (Stream& stream : streams_) stream.tail = std::make_unique<char[]>(chunkBytes_ + kReadAhead);
}

EntitySpool::~EntitySpool() {
  if (file_ != platform::kNoFile) platform::Close(file_);
}

std::unique_ptr<EntitySpool> EntitySpool::Alike() const {
  auto spool = std::make_unique<EntitySpool>(besideFile_, streams_.size(), chunkBytes_);
  // The new spool has no WhenFull routine yet, so a failure here throws at once.
  spool->MakeFile();
  return spool;
}

bool EntitySpool::MakeRoom() {
  if (!makeRoom_) return false;
  std::function<bool()> makeRoom = std::move(makeRoom_);
  // Cleared before the call, so that making the file and writing to it share a single try at
  // making room.
  makeRoom_ = nullptr;
  return makeRoom();
}

// Beside the first output, where the outputs' disk space is; in the system's
// temporary folder when that folder takes no new file.
void EntitySpool::MakeFile() {
  for (;;) {
    file_ = platform::CreateScratchFile(besideFile_);
    if (file_ != platform::kNoFile) break;
    file_ = platform::CreateTemporaryScratchFile();
    if (file_ != platform::kNoFile) {
      description_ = "a temporary file in the temporary folder";
      break;
    }
    // After room was made, both folders are tried again from the start.
    if (!MakeRoom()) throw FileWriteError(description_);
  }
}

bool EntitySpool::WriteAt(const char* data, std::size_t size, std::uint64_t offset) {
  return platform::WriteAt(file_, data, size, offset) ||
         (MakeRoom() && platform::WriteAt(file_, data, size, offset));
}

// Writes the stream's full last chunk at the end of the file, linked from the
// stream's previous chunk there. A 0 byte marks where its records end.
void EntitySpool::Spill(Stream& stream) {
  if (file_ == platform::kNoFile) MakeFile();
  char* tail = stream.tail.get();
  // A chunk filled to its last byte needs no mark, as the reader also stops at the chunk's end.
  if (stream.used < chunkBytes_) tail[stream.used] = 0;
  std::memcpy(tail, &kNoChunk, kHeaderBytes);
  const std::uint64_t offset = fileBytes_;
  if (!WriteAt(tail, chunkBytes_, offset)) throw FileWriteError(description_);
  // If one stream fills the first two 65536-byte chunks, the second goes to offset 65536, and that
  // number then replaces kNoChunk in the header at offset 0.
  if (stream.lastChunk != kNoChunk) {
    char link[kHeaderBytes];
    std::memcpy(link, &offset, kHeaderBytes);
    if (!WriteAt(link, kHeaderBytes, stream.lastChunk)) throw FileWriteError(description_);
  } else {
    stream.firstChunk = offset;
  }
  stream.lastChunk = offset;
  ++stream.chunks;
  fileBytes_ += chunkBytes_;
  stream.used = kHeaderBytes;
}

std::uint64_t EntitySpool::StreamBytes(std::size_t stream) const {
  const Stream& s = streams_[stream];
  // Counts spilled chunks as full, whatever was left unused at their ends: two of 65536 bytes and
  // a tail used to 108 give 2 * 65528 + 100 = 131156.
  const std::uint64_t here = s.chunks * (chunkBytes_ - kHeaderBytes) + (s.used - kHeaderBytes);
  return here + (next_ ? next_->StreamBytes(stream) : 0);
}

std::uint64_t EntitySpool::StreamEntities(std::size_t stream) const {
  return streams_[stream].entities + (next_ ? next_->StreamEntities(stream) : 0);
}

EntitySpool::Reader::Reader(EntitySpool& spool, std::size_t stream) : stream_(stream) {
  Begin(spool);
}

void EntitySpool::Reader::Begin(EntitySpool& spool) {
  spool_ = &spool;
  nextChunk_ = spool.streams_[stream_].firstChunk;
  chunksLeft_ = spool.streams_[stream_].chunks;
  tailRead_ = false;
  position_ = end_ = nullptr;
}

const char* EntitySpool::Reader::NextChunk() {
  for (;;) {
    const Stream& stream = spool_->streams_[stream_];
    if (chunksLeft_ > 0) {
      // The buffer is kept when reading moves on to a continuing spool, whose chunks must
      // therefore be no larger.
      if (!chunk_) chunk_ = AlignedBytes(spool_->chunkBytes_ + kReadAhead);
      char* chunk = chunk_.get();
      std::int64_t got = platform::ReadAt(spool_->file_, chunk, spool_->chunkBytes_, nextChunk_);
      if (got != static_cast<std::int64_t>(spool_->chunkBytes_)) {
        throw FileReadError(spool_->description_);
      }
      // Taken before the next read overwrites the buffer; the count of chunks, not this link, ends
      // the chain.
      std::memcpy(&nextChunk_, chunk, kHeaderBytes);
      --chunksLeft_;
      position_ = chunk + kHeaderBytes;
      end_ = chunk + spool_->chunkBytes_;
    } else if (!tailRead_) {
      tailRead_ = true;
      position_ = stream.tail.get() + kHeaderBytes;
      end_ = stream.tail.get() + stream.used;
    } else if (spool_->next_) {
      // The stream goes on, with nothing in between.
      Begin(*spool_->next_);
      continue;
    } else {
      return nullptr;
    }
    // A chunk in the file holds at least one record; a tail may hold none.
    if (position_ < end_ && *position_ != 0) return position_;
  }
}

}  // namespace scenery
