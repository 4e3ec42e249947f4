/*
 * Wraps std::regex so that callers see only string views and plain Match values. The constructor
 * compiles the pattern once and every search reuses it. First and Every both pass their results
 * through MatchOf, which copies the groups, so a Match stays valid after the searched text is
 * gone.
 */
#include "text_pattern.h"

#include <iterator>
#include <regex>

namespace testing_support {

struct TextPattern::Compiled {
  std::regex regex;
};

namespace {

using Results = std::match_results<std::string_view::const_iterator>;

TextPattern::Match MatchOf(const Results& results, std::string_view text) {
  TextPattern::Match match;
  // Turns the iterator into an offset from the start of the whole text, also for later matches in
  // Every.
  match.position = static_cast<std::size_t>(results[0].first - text.begin());
  match.length = static_cast<std::size_t>(results.length(0));
  for (const auto& group : results) match.groups.push_back(group.str());
  return match;
}

}  // namespace

// A malformed pattern throws std::regex_error here, not at the first search.
TextPattern::TextPattern(std::string_view pattern)
    : compiled_(
          std::make_shared<const Compiled>(Compiled{std::regex(pattern.begin(), pattern.end())})) {}

bool TextPattern::MatchesWhole(std::string_view text) const {
  return std::regex_match(text.begin(), text.end(), compiled_->regex);
}

std::optional<TextPattern::Match> TextPattern::First(std::string_view text) const {
  Results results;
  if (!std::regex_search(text.begin(), text.end(), results, compiled_->regex)) return std::nullopt;
  return MatchOf(results, text);
}

std::vector<TextPattern::Match> TextPattern::Every(std::string_view text) const {
  std::vector<Match> matches;
  using Iterator = std::regex_iterator<std::string_view::const_iterator>;
  for (Iterator it(text.begin(), text.end(), compiled_->regex), end; it != end; ++it) {
    matches.push_back(MatchOf(*it, text));
  }
  return matches;
}

std::string TextPattern::ReplacedIn(std::string_view text, std::string_view with) const {
  std::string replaced;
  std::regex_replace(std::back_inserter(replaced), text.begin(), text.end(), compiled_->regex,
                     std::string(with));
  return replaced;
}

std::string ReplacedText(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  std::size_t start = 0;
  // An empty from would be found at start again and again without advancing, so it is ruled out
  // first. Replaced text is not searched again: "aaa" with "aa" to "b" gives "ba".
  for (std::size_t found; !from.empty() && (found = text.find(from, start)) != text.npos;
       start = found + from.size()) {
    replaced.append(text.substr(start, found - start)).append(to);
  }
  return replaced.append(text.substr(start));
}

}  // namespace testing_support
