// How the drawing targets turn fuzz bytes into a drawing. Most inputs are the
// drawing as they stand. An input whose first byte is below 8 is shaped, so
// that short inputs reach what only long drawings reach: its next two bytes
// choose where it starts near the end of the reader's first 32 KB buffer,
// behind filler lines of the kind the first byte chooses, and each byte 7 in
// the rest stands for 63 characters of one long line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

inline std::string DrawingFromInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size < 3 || data[0] >= 8) return std::string(bytes);
  static constexpr std::string_view kFillers[] = {
      "\r\n", "\n", "\r", "999\r\n", "  0\r\nLINE\r\n", " 10\r\n1.5\r\n", "VERTEX\r\n", "x"};
  constexpr std::size_t kBufferSize = 32768;
  const std::size_t before = (static_cast<std::size_t>(data[1]) << 8 | data[2]) % 1024;
  const std::string_view filler = kFillers[data[0]];
  std::string drawing;
  drawing.reserve(kBufferSize + 2 * size);
  while (drawing.size() + before < kBufferSize) drawing.append(filler);
  drawing.resize(kBufferSize - before);
  for (char c : bytes.substr(3)) {
    if (c == '\a') {
      drawing.append(63, '#');
    } else {
      drawing.push_back(c);
    }
  }
  return drawing;
}

}  // namespace fuzzing
