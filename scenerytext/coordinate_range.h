// The whole numbers a coordinate column of the output holds: a coordinate
// outside its column's range is refused as the drawing is read, before any
// text of it could be cut.
#pragma once

#include <cstdint>

namespace scenery {

struct CoordinateRange {
  std::int32_t lowest;
  std::int32_t highest;

  constexpr bool Holds(std::int32_t whole) const { return whole >= lowest && whole <= highest; }
  friend constexpr bool operator==(CoordinateRange, CoordinateRange) = default;
};

// Every whole number a coordinate can be written as: the signed 32-bit range.
inline constexpr CoordinateRange kWholeRange = {INT32_MIN, INT32_MAX};

// The numbers whose decimal text fits `width` characters, within the 32-bit
// range: a longer text would be cut and lose its last digits.
constexpr CoordinateRange ColumnRange(int width) {
  std::int64_t power = 1;
  for (int i = 1; i < width; ++i) power *= 10;
  const std::int64_t lowest = -(power - 1);
  const std::int64_t highest = power * 10 - 1;
  return {lowest < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(lowest),
          highest > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(highest)};
}

// The numbers both ranges hold.
constexpr CoordinateRange Narrowest(CoordinateRange a, CoordinateRange b) {
  return {a.lowest > b.lowest ? a.lowest : b.lowest, a.highest < b.highest ? a.highest : b.highest};
}

}  // namespace scenery
