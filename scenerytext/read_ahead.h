// ReadAhead: a file read block after block by a thread of its own, ahead of
// the readers that take the blocks. Each reader takes every block, in the
// order of the file, and a block's memory is read into again only once every
// reader is done with it: all of them see the bytes of one read of the file,
// while the system copies the next blocks in.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "aligned_bytes.h"
#include "platform.h"

namespace scenery {

class ReadAhead {
 public:
  static constexpr std::size_t kBlocks = 4;

  struct Block {
    const char* data = nullptr;
    // The bytes at `data`, 0 at the end of the file; -1 when the file could
    // not be read there, which ends it for every reader.
    std::int64_t size = 0;
  };

  // Reads `file` from its start in blocks of `blockBytes`, each
  // followed by `slack` readable bytes, for `readers` readers.
  ReadAhead(platform::FileHandle file, std::size_t readers, std::size_t blockBytes,
            std::size_t slack);
  // Stops reading ahead.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next block for `reader`, which is then done with the block given it
  // before; waits until it is read.
  Block Next(std::size_t reader);
  // `reader` takes no more blocks.
  void Leave(std::size_t reader);

 private:
  void ReadBlocks();
  // Blocks every reader that still takes them is done with.
  std::uint64_t DoneByAll() const;

  platform::FileHandle file_;
  std::size_t blockBytes_;
  std::uint64_t offset_ = 0;  // of the next block, in the file
  std::vector<AlignedBytes> memory_;
  std::int64_t sizes_[kBlocks] = {};
  std::mutex mutex_;
  std::condition_variable read_;   // a block was read
  std::condition_variable freed_;  // a reader is done with a block, or leaves
  std::uint64_t blocksRead_ = 0;
  bool lastRead_ = false;  // the end of the file, or a failure, was read
  bool stop_ = false;
  struct Reader {
    std::uint64_t done = 0;  // blocks it is done with: the next it takes
    bool holding = false;    // it holds block `done`
    bool left = false;
  };
  std::vector<Reader> readers_;
  std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace scenery
