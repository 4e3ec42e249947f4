// Whole numbers in the fixed columns of the output statements, written
// straight into an output buffer: the same bytes as the text rules give
// (IntToText and PadLeft, text_helpers.h), without a text in between.
#pragma once

#include <cstddef>
#include <cstdint>

#include "short_text.h"

namespace scenery {

struct NumberColumn {
  std::uint64_t magnitude = 0;
  bool negative = false;
  bool cut = true;  // a longer text keeps its first `width` characters; else it is written whole
  std::uint8_t width = 0;
};

// `value` right-aligned in exactly `width` characters, as PadLeft of
// IntToText gives it: a longer text keeps its first `width` characters.
constexpr NumberColumn RightAligned(std::int64_t value, int width) {
  NumberColumn column;
  column.negative = value < 0;
  column.magnitude =
      column.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  column.width = static_cast<std::uint8_t>(width);
  return column;
}

// `value` right-aligned in at least `width` characters (0: no blanks), a
// longer text written whole.
constexpr NumberColumn AtLeast(std::int64_t value, int width) {
  NumberColumn column = RightAligned(value, width);
  column.cut = false;
  return column;
}

// A count, as AtLeast writes a value.
constexpr NumberColumn Count(std::uint64_t count, int width = 0) {
  NumberColumn column;
  column.magnitude = count;
  column.cut = false;
  column.width = static_cast<std::uint8_t>(width);
  return column;
}

// The most bytes WriteNumberColumn touches: a 255-character column, or a
// 64-bit number with its sign; at least 16.
inline constexpr std::size_t kLongestNumberColumn = ShortText::kCapacity;

// Writes the column at `out` and returns its end; the bytes after it, up to
// kLongestNumberColumn from `out`, may be written too.
char* WriteNumberColumn(char* out, const NumberColumn& column);

// The column as a short text, for the console and other texts.
ShortText NumberColumnText(const NumberColumn& column);

}  // namespace scenery
