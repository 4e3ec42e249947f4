// Reading the pixels of a browser's screenshot.
#include "png_pixels.h"

#if SCENEVIEW_HAVE_ZLIB
#include <zlib.h>

#include <cstdlib>
#include <string_view>

namespace sceneview_test {

namespace {

// Reads four bytes, highest first: 00 00 01 02 gives 258. The caller makes sure that at + 4 stays
// within the string.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Without the cast, a byte of 0x80 or above could be sign-extended and set the higher bits of
    // the value.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Picks the neighbour nearest to left + up - upLeft. For 10, 20 and 15 the estimate is 15, so
// upLeft wins. Ties go to left, then up; the order must match the encoder's or the pixels come out
// wrong.
std::uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  if (toUp <= toUpLeft) return static_cast<std::uint8_t>(up);
  return static_cast<std::uint8_t>(upLeft);
}

// Undoes the filter of every row in place; false on an unknown filter.
bool Unfilter(std::vector<std::uint8_t>& data, std::size_t rowBytes, std::size_t rows,
              std::size_t pixelBytes) {
  for (std::size_t row = 0; row < rows; ++row) {
    // Each row is stored as one filter byte and then rowBytes of data: with rowBytes 6, rows start
    // at 0, 7 and 14.
    std::uint8_t* line = data.data() + row * (rowBytes + 1);
    const std::uint8_t filter = line[0];
    std::uint8_t* bytes = line + 1;
    const std::uint8_t* above = row > 0 ? bytes - (rowBytes + 1) : nullptr;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // Neighbours are bytes already restored, so rows must run top down and bytes left to right.
      // Those outside the image count as 0.
      const int left = i >= pixelBytes ? bytes[i - pixelBytes] : 0;
      const int up = above != nullptr ? above[i] : 0;
      const int upLeft = above != nullptr && i >= pixelBytes ? above[i - pixelBytes] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = left;
          break;
        case 2:
          add = up;
          break;
        case 3:
          add = (left + up) / 2;
          break;
        case 4:
          add = Paeth(left, up, upLeft);
          break;
        default:
          return false;
      }
      // The sum wraps modulo 256, as the filter requires: 250 + 10 gives 4.
      bytes[i] = static_cast<std::uint8_t>(bytes[i] + add);
    }
  }
  return true;
}

}  // namespace

// Success leaves `error` untouched, so pass it in empty. After a failure the size may already be
// set while `pixels` is empty.
PngImage DecodePng(const std::string& bytes, std::string& error) {
  PngImage image;
  if (bytes.size() < 8 || std::string_view(bytes).substr(0, 8) != "\x89PNG\r\n\x1a\n") {
    error = "not a PNG file";
    return image;
  }
  std::size_t pixelBytes = 0;
  std::string compressed;
  // A chunk is length, type, data and checksum: 12 bytes besides its data. The checksum is
  // skipped.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) break;
    const std::string data = bytes.substr(at + 8, length);
    if (type == "IHDR" && length == 13) {
      image.width = BigEndian(data, 0);
      image.height = BigEndian(data, 4);
      const int depth = static_cast<unsigned char>(data[8]);
      const int colourType = static_cast<unsigned char>(data[9]);
      const int interlace = static_cast<unsigned char>(data[12]);
      if (depth != 8 || (colourType != 2 && colourType != 6) || interlace != 0) {
        error = "only 8-bit RGB or RGBA PNG without interlacing is read";
        return image;
      }
      pixelBytes = colourType == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      // The image data is one zlib stream that may be split over several chunks, so they are
      // joined before inflating.
      compressed += data;
    }
    at += 12 + length;
  }
  if (pixelBytes == 0 || image.width == 0 || image.height == 0) {
    error = "no image header";
    return image;
  }
  const std::size_t rowBytes = image.width * pixelBytes;
  std::vector<std::uint8_t> raw((rowBytes + 1) * image.height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // rawSize goes in as the buffer's capacity and comes back as the bytes written; a short result
  // is refused too.
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                 static_cast<uLong>(compressed.size())) != Z_OK ||
      rawSize != raw.size()) {
    error = "the image data does not inflate to its size";
    return image;
  }
  if (!Unfilter(raw, rowBytes, image.height, pixelBytes)) {
    error = "unknown row filter";
    return image;
  }
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t row = 0; row < image.height; ++row) {
    const std::uint8_t* bytesOfRow = raw.data() + row * (rowBytes + 1) + 1;
    for (std::size_t x = 0; x < image.width; ++x) {
      const std::uint8_t* p = bytesOfRow + x * pixelBytes;
      // The fourth byte of an RGBA pixel, its alpha, is dropped.
      image.pixels.push_back({p[0], p[1], p[2]});
    }
  }
  return image;
}

}  // namespace sceneview_test

#endif  // SCENEVIEW_HAVE_ZLIB
