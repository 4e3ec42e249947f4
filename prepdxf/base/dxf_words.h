// DXF names (entities, sections, code pages) as GDAL compares them: without
// regard to the case of letters.
#pragma once

#include <string_view>

namespace prepdxf {

// `text` is `word`, which is written in capitals, in any mix of cases.
inline bool IsDxfWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace prepdxf
