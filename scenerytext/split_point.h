// Where the split read hands the rest of the drawing to a second thread: the
// start of an entity's name line, right after its "0" group code line, where
// every scan is almost surely between two entities. The first thread checks
// that it was when it gets there; a wrong guess costs only the second
// thread's work.
#pragma once

#include <cstdint>
#include <optional>

#include "platform.h"

namespace scenery {

// Where the split point of the bytes from `from` to `end` is looked for
// from: their middle, so that both threads have about as much to read.
inline std::uint64_t SplitSearchStart(std::uint64_t from, std::uint64_t end) {
  return from + (end - from) / 2;
}

// How far past the start the split point is looked for.
inline constexpr std::uint64_t kSplitSearchBytes = std::uint64_t{1} << 20;

// The first such line start after `from` and before `end` in the open file,
// read at offsets; none within kSplitSearchBytes, or when the file cannot be
// read there.
std::optional<std::uint64_t> FindSplitPoint(platform::FileHandle file, std::uint64_t from,
                                            std::uint64_t end);

}  // namespace scenery
