// How wide a runway drawn as its centre line is paved: its width tag, else
// --runway-width, else the width the aerodrome reference code gives a
// runway of its length. A runway is often mapped as several ways sharing
// its ref (split at a bridge, a displaced threshold, a blast pad), so the
// length is that of all of them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace prepdxf {

enum class WidthSource { Tag, Option, Length };

struct RunwayWidth {
  double metres = 0;
  WidthSource source = WidthSource::Length;
};

// The reference code's runway widths by length: under 800 m, under 1,200 m,
// under 1,800 m, and beyond.
struct LengthClass {
  double below;  // metres; the last class has no end
  double width;
};
inline constexpr LengthClass kRunwayLengthClasses[] = {{800, 18}, {1200, 23}, {1800, 30}, {0, 45}};

// The class a runway of `length` metres falls in.
const LengthClass& ClassOfLength(double length);

// `tagWidth`: the runway's usable width tag in metres; `optionWidth`: the
// --runway-width given; `length`: its whole length in metres.
RunwayWidth ChooseRunwayWidth(std::optional<double> tagWidth, std::optional<double> optionWidth,
                              double length);

// One way of a runway drawn as a line.
struct RunwayWay {
  std::optional<std::string> ref;
  double length = 0;  // metres
  // The owner that keeps runways of the same ref apart (the aerodrome it
  // belongs to); ways of different owners are never one runway.
  std::size_t owner = 0;
};

// The runways the ways make up: each way's runway number, ways sharing an
// owner and a ref being one runway and a way without a ref a runway of its
// own, numbered in the order their first way comes.
std::vector<std::size_t> GroupRunwayWays(std::span<const RunwayWay> ways);

}  // namespace prepdxf
