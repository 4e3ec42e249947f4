#include "read_ahead.h"

#include <algorithm>

namespace scenery {

ReadAhead::ReadAhead(platform::FileHandle file, std::size_t readers, std::size_t blockBytes,
                     std::size_t slack)
    : file_(file), blockBytes_(blockBytes), readers_(readers) {
  for (std::size_t i = 0; i < kBlocks; ++i) memory_.emplace_back(blockBytes + slack);
  thread_ = std::thread([this] { ReadBlocks(); });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  freed_.notify_all();
  thread_.join();
}

std::uint64_t ReadAhead::DoneByAll() const {
  std::uint64_t done = blocksRead_;
  for (const Reader& reader : readers_) {
    if (!reader.left) done = std::min(done, reader.done);
  }
  return done;
}

void ReadAhead::ReadBlocks() {
  std::unique_lock lock(mutex_);
  for (;;) {
    freed_.wait(lock, [this] { return stop_ || blocksRead_ - DoneByAll() < kBlocks; });
    if (stop_) return;
    const std::size_t slot = static_cast<std::size_t>(blocksRead_ % kBlocks);
    lock.unlock();
    // No reader holds this block's memory: its last block is done by all.
    // Read at an offset, the reading moves no file position that another
    // read at an offset (a reader counting lines) would move as well.
    const std::int64_t got = platform::ReadAt(file_, memory_[slot].get(), blockBytes_, offset_);
    if (got > 0) offset_ += static_cast<std::uint64_t>(got);
    lock.lock();
    sizes_[slot] = got;
    ++blocksRead_;
    lastRead_ = got <= 0;
    read_.notify_all();
    if (lastRead_) return;
  }
}

ReadAhead::Block ReadAhead::Next(std::size_t reader) {
  std::unique_lock lock(mutex_);
  Reader& self = readers_[reader];
  if (self.holding) {
    ++self.done;
    self.holding = false;
    freed_.notify_one();
  }
  read_.wait(lock, [&] { return self.done < blocksRead_ || lastRead_; });
  if (self.done >= blocksRead_) {
    // Past the end, or the failure, that ended the reading: it stands.
    return {nullptr, sizes_[static_cast<std::size_t>((blocksRead_ - 1) % kBlocks)]};
  }
  self.holding = true;
  const std::size_t slot = static_cast<std::size_t>(self.done % kBlocks);
  return {memory_[slot].get(), sizes_[slot]};
}

void ReadAhead::Leave(std::size_t reader) {
  {
    std::lock_guard lock(mutex_);
    readers_[reader].left = true;
  }
  freed_.notify_one();
}

}  // namespace scenery
