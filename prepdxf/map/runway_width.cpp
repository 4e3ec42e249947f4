/*
 * Chooses the paved width of a runway drawn as a line and works out which ways form one runway.
 * The width falls through tag, option and length class, so the length counts only when neither of
 * the others is given.
 */
#include "map/runway_width.h"

#include <map>
#include <utility>

namespace prepdxf {

const LengthClass& ClassOfLength(double length) {
  for (const LengthClass& lengthClass : kRunwayLengthClasses) {
    // Bounds are exclusive and 0 marks the open last class: 799 m gives 18, exactly 800 m gives
    // 23.
    if (lengthClass.below == 0 || length < lengthClass.below) return lengthClass;
  }
  return kRunwayLengthClasses[std::size(kRunwayLengthClasses) - 1];
}

RunwayWidth ChooseRunwayWidth(std::optional<double> tagWidth, std::optional<double> optionWidth,
                              double length) {
  if (tagWidth) return RunwayWidth{*tagWidth, WidthSource::Tag};
  if (optionWidth) return RunwayWidth{*optionWidth, WidthSource::Option};
  return RunwayWidth{ClassOfLength(length).width, WidthSource::Length};
}

std::vector<std::size_t> GroupRunwayWays(std::span<const RunwayWay> ways) {
  std::vector<std::size_t> runways(ways.size());
  std::map<std::pair<std::size_t, std::string>, std::size_t> byRef;
  std::size_t count = 0;
  for (std::size_t i = 0; i < ways.size(); ++i) {
    if (!ways[i].ref || ways[i].ref->empty()) {
      runways[i] = count++;
      continue;
    }
    // try_emplace keeps an existing entry, so count moves on only for a new pair: refs A, none, A
    // of one owner give 0, 1, 0.
    auto [found, added] = byRef.try_emplace({ways[i].owner, *ways[i].ref}, count);
    if (added) ++count;
    runways[i] = found->second;
  }
  return runways;
}

}  // namespace prepdxf
