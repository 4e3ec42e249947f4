// An array that grows in blocks of a fixed size instead of by doubling and
// copying: a store that holds a whole extract's features until the end of
// the read then needs what it holds and one block more, never twice that
// while it grows. A run of values asked for at once stays in one block, so
// that it can be handed on as one span.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace prepdxf {

template <typename T, std::size_t kBlock>
class ChunkedArray {
 public:
  std::size_t Size() const { return size_; }

  T& operator[](std::size_t index) { return blocks_[index / kBlock][index % kBlock]; }
  const T& operator[](std::size_t index) const { return blocks_[index / kBlock][index % kBlock]; }

  void PushBack(const T& value) {
    if (size_ == blocks_.size() * kBlock) AddBlock();
    (*this)[size_++] = value;
  }

  // Room for `count` values in one block; the index of the first, or
  // nothing when a block cannot hold so many. Values skipped at a block's end
  // to keep them together stay unused.
  std::optional<std::size_t> AppendRun(std::size_t count) {
    if (count > kBlock) return std::nullopt;
    if (size_ == blocks_.size() * kBlock || size_ % kBlock + count > kBlock) {
      size_ = blocks_.size() * kBlock;
      AddBlock();
    }
    const std::size_t first = size_;
    size_ += count;
    return first;
  }

  std::span<const T> Run(std::size_t first, std::size_t count) const {
    return std::span<const T>(&blocks_[first / kBlock][first % kBlock], count);
  }
  std::span<T> Run(std::size_t first, std::size_t count) {
    return std::span<T>(&blocks_[first / kBlock][first % kBlock], count);
  }

  std::size_t MemoryBytes() const {
    return blocks_.size() * kBlock * sizeof(T) + blocks_.capacity() * sizeof(blocks_[0]);
  }

 private:
  // Left unwritten until used, so that memory is taken as it fills.
  void AddBlock() { blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock)); }

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace prepdxf
