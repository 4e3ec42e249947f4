// How the drawing targets turn fuzz bytes into a drawing. Most inputs are the
// drawing as they stand. An input whose first byte is below 8 is shaped, so
// that short inputs reach what only long drawings reach: its next two bytes
// choose where it starts near the end of the reader's first buffer,
// behind filler lines of the kind the first byte chooses, and in the rest a
// byte 7 and the byte after it stand for 1 to 256 characters of one line, so
// that lines of any length up to and past the 255 kept characters are near.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "line_reader.h"

namespace fuzzing {

inline std::string DrawingFromInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size < 3 || data[0] >= 8) return std::string(bytes);
  static constexpr std::string_view kFillers[] = {
      "\r\n", "\n", "\r", "999\r\n", "  0\r\nLINE\r\n", " 10\r\n1.5\r\n", "VERTEX\r\n", "x"};
  constexpr std::size_t kBufferSize = scenery::LineReader::kBufferSize;
  constexpr std::size_t kLongest = kBufferSize + 131072;  // keeps every run of a target short
  const std::size_t before = (static_cast<std::size_t>(data[1]) << 8 | data[2]) % 1024;
  const std::string_view filler = kFillers[data[0]];
  std::string drawing;
  while (drawing.size() + before < kBufferSize) drawing.append(filler);
  drawing.resize(kBufferSize - before);
  for (std::size_t i = 3; i < size; ++i) {
    if (data[i] == '\a' && i + 1 < size && drawing.size() < kLongest) {
      drawing.append(std::size_t{data[++i]} + 1, '#');
    } else {
      drawing.push_back(static_cast<char>(data[i]));
    }
  }
  return drawing;
}

}  // namespace fuzzing
