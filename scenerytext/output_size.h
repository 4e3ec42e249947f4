// OutputSize: how many bytes lines take in an output file, counted from the
// same pieces OutputFile::Line writes, without writing them: where a later
// part of an output starts, found while the text before it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "number_column.h"

namespace scenery {

class OutputSize {
 public:
  explicit OutputSize(std::uint64_t bytes = 0) : bytes_(bytes) {}

  // The bytes of the line OutputFile::Line writes of the same pieces, CR LF included.
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    bytes_ += (Bytes(pieces) + ... + std::uint64_t{2});
  }
  std::uint64_t Bytes() const { return bytes_; }

 private:
  template <std::size_t N>
  static constexpr std::uint64_t Bytes(const char (&)[N]) {
    return N - 1;
  }
  static std::uint64_t Bytes(PlainWhole number) { return PlainWholeLength(number); }
  static std::uint64_t Bytes(const NumberColumn& column) {
    char text[kLongestNumberColumn];
    return static_cast<std::uint64_t>(WriteNumberColumn(text, column) - text);
  }
  template <typename Text>
  static std::uint64_t Bytes(const Text& text) {
    return std::string_view(text).size();
  }

  std::uint64_t bytes_;
};

}  // namespace scenery
