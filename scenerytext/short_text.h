// ShortText: the one text value of the system, a byte string of at most 255
// characters that silently keeps only the first 255 of anything longer.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace scenery {

class ShortText {
 public:
  static constexpr std::size_t kCapacity = 255;

  ShortText() = default;
  ShortText(std::string_view text) { Append(text); }                  // NOLINT: implicit by design
  ShortText(const char* text) : ShortText(std::string_view(text)) {}  // NOLINT

  ShortText& Append(std::string_view piece) {
    std::size_t room = kCapacity - length_;
    std::size_t count = piece.size() < room ? piece.size() : room;
    if (count > 0) std::memcpy(bytes_ + length_, piece.data(), count);
    length_ = static_cast<std::uint8_t>(length_ + count);
    return *this;
  }
  ShortText& Append(char c) {
    if (length_ < kCapacity) bytes_[length_++] = c;
    return *this;
  }
  void Clear() { length_ = 0; }

  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  const char* data() const { return bytes_; }
  std::string_view view() const { return {bytes_, length_}; }
  operator std::string_view() const { return view(); }  // NOLINT: implicit by design
  // Zero-based byte access, as an unsigned code.
  unsigned char operator[](std::size_t index) const {
    return static_cast<unsigned char>(bytes_[index]);
  }

  // string_view compares through char_traits<char>, which orders bytes as unsigned.
  friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const ShortText& a, const ShortText& b) {
    return a.view() <=> b.view();
  }

 private:
  std::uint8_t length_ = 0;
  char bytes_[kCapacity];
};

// Joins the pieces into one short text, cut at 255 characters.
template <typename... Pieces>
ShortText Concat(const Pieces&... pieces) {
  ShortText result;
  (result.Append(std::string_view(pieces)), ...);
  return result;
}

}  // namespace scenery
