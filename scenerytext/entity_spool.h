// EntitySpool: byte streams of records, one per scan of the single read of
// the drawing, kept in fixed memory however large the drawing: each stream
// holds its last chunk in memory, and full chunks go to a scratch file
// beside the run's first output (platform.h) that no ending of the run
// leaves behind. Each stream is read back from its first record, as often as
// needed, and on through the same stream of a spool that continues it; once
// filled, its streams may be read back on several threads at once, one
// stream by several readers too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "aligned_bytes.h"
#include "platform.h"
#include "short_text.h"

namespace scenery {

// In cache lines of its own, as are its streams: the split read fills two
// spools at once, one in each thread.
class alignas(64) EntitySpool {
 public:
  static constexpr std::size_t kChunkBytes = 65536;
  // The largest record a stream takes.
  static constexpr std::size_t kLargestRecord = 2048;
  // Bytes after a chunk's last record that a reader of records may touch.
  static constexpr std::size_t kReadAhead = 16;

  // `besideFile` names the file whose folder holds the scratch file, made
  // only once a chunk is full. Smaller chunks than the default are for tests;
  // a chunk always takes the largest record.
  EntitySpool(std::string_view besideFile, std::size_t streams,
              std::size_t chunkBytes = kChunkBytes);
  ~EntitySpool();
  EntitySpool(const EntitySpool&) = delete;
  EntitySpool& operator=(const EntitySpool&) = delete;

  std::size_t Streams() const { return streams_.size(); }
  // Adds one record (1 to kLargestRecord bytes, its first byte not 0) at the
  // end of `stream`. Throws FileWriteError when the scratch file cannot be
  // made or written.
  void Append(std::size_t stream, const char* record, std::size_t size) {
    std::memcpy(Reserve(stream, size), record, size);
    Commit(stream, size);
  }
  // Room for a record of at most `size` bytes at the end of `stream`, and
  // kReadAhead bytes after it, to be written there and then committed with
  // its length.
  char* Reserve(std::size_t stream, std::size_t size) {
    Stream& s = streams_[stream];
    if (size > chunkBytes_ - s.used) Spill(s);
    return s.tail.get() + s.used;
  }
  void Commit(std::size_t stream, std::size_t size) { streams_[stream].used += size; }
  // Counts one more entity whose key matched in `stream`.
  void CountEntity(std::size_t stream) { ++streams_[stream].entities; }
  // Bytes in the scratch file so far (0 while every stream fits its chunk).
  std::uint64_t FileBytes() const { return fileBytes_; }
  // About how many bytes the stream's records take, and the entities
  // counted in it, here and in the spools that continue it.
  std::uint64_t StreamBytes(std::size_t stream) const;
  std::uint64_t StreamEntities(std::size_t stream) const;

  // An empty spool with the streams and chunks of this one, its scratch
  // file made at once, for another thread to fill: only the main thread
  // makes files (platform.h). Throws FileWriteError when none can be made.
  std::unique_ptr<EntitySpool> Alike() const;
  // Each stream goes on with the same stream of `next`.
  void Continue(std::unique_ptr<EntitySpool> next) { next_ = std::move(next); }
  // Called once when the scratch file cannot be made or takes no more: true
  // when it made room, and the file is tried again.
  void WhenFull(std::function<bool()> makeRoom) { makeRoom_ = std::move(makeRoom); }
  // How failures of the scratch file are named: "a temporary file beside ...".
  const ShortText& Description() const { return description_; }

  // Reads one stream from its first record, into memory of its own.
  class Reader {
   public:
    Reader(EntitySpool& spool, std::size_t stream);
    // The first byte of the next record, valid until the next call; null at
    // the end of the stream. Throws FileReadError when the file fails.
    const char* Record() {
      if (position_ < end_ && *position_ != 0) return position_;
      return NextChunk();
    }
    // The record just given ends before `next`.
    void Advance(const char* next) { position_ = next; }

   private:
    const char* NextChunk();

    void Begin(EntitySpool& spool);

    EntitySpool* spool_;
    std::size_t stream_;
    AlignedBytes chunk_;       // made at the first chunk read from the file
    std::uint64_t nextChunk_;  // in the file, or kNoChunk
    std::uint64_t chunksLeft_;
    bool tailRead_ = false;
    const char* position_ = nullptr;
    const char* end_ = nullptr;
  };

 private:
  static constexpr std::uint64_t kNoChunk = ~std::uint64_t{0};
  // A chunk begins with the file offset of its stream's next chunk.
  static constexpr std::size_t kHeaderBytes = sizeof(std::uint64_t);

  struct alignas(64) Stream {
    std::unique_ptr<char[]> tail;
    std::size_t used = kHeaderBytes;
    std::uint64_t firstChunk = kNoChunk;
    std::uint64_t lastChunk = kNoChunk;
    std::uint64_t chunks = 0;  // in the file
    std::uint64_t entities = 0;
  };

  void Spill(Stream& stream);
  void MakeFile();
  bool WriteAt(const char* data, std::size_t size, std::uint64_t offset);
  bool MakeRoom();

  std::string besideFile_;
  std::size_t chunkBytes_;
  std::vector<Stream> streams_;
  platform::FileHandle file_ = platform::kNoFile;
  std::uint64_t fileBytes_ = 0;
  ShortText description_;
  std::unique_ptr<EntitySpool> next_;
  std::function<bool()> makeRoom_;
};

}  // namespace scenery
