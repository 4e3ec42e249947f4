// Reading the pixels of a browser's screenshot: a PNG of 8-bit RGB or RGBA,
// not interlaced, which is what the browser writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sceneview_test {

struct Pixel {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct PngImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<Pixel> pixels;  // row by row from the top
  Pixel At(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

// Empty `error` on success.
PngImage DecodePng(const std::string& bytes, std::string& error);

}  // namespace sceneview_test
