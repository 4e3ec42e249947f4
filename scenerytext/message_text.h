// MessageText: the pieces of a console message joined whole. Messages name
// files, and a file name is never cut; output texts are joined by Concat.
#pragma once

#include <string>
#include <string_view>

namespace scenery {

template <typename... Pieces>
std::string MessageText(const Pieces&... pieces) {
  std::string text;
  text.reserve((std::string_view(pieces).size() + ... + 0));
  (text.append(std::string_view(pieces)), ...);
  return text;
}

}  // namespace scenery
