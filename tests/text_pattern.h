// TextPattern: a regular expression over the texts the tests compare, and
// ReplacedText for a plain text. The standard library's regular expressions
// take seconds to compile in each file that uses them, so only
// text_pattern.cpp does.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class TextPattern {
 public:
  // In the ECMAScript syntax.
  explicit TextPattern(std::string_view pattern);

  struct Match {
    std::size_t position = 0;
    std::size_t length = 0;
    std::vector<std::string> groups;  // the match itself first; a group that took no part, ""
  };

  bool MatchesWhole(std::string_view text) const;
  bool Finds(std::string_view text) const { return First(text).has_value(); }
  std::optional<Match> First(std::string_view text) const;
  std::vector<Match> Every(std::string_view text) const;
  // Every match replaced by `with`, in which $1 stands for the first group.
  std::string ReplacedIn(std::string_view text, std::string_view with) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;  // shared by copies: it is never changed
};

// `text` with every `from` replaced by `to`, left to right.
std::string ReplacedText(std::string_view text, std::string_view from, std::string_view to);

}  // namespace testing_support
