// Text and number helpers shared by both programs: column fitting, trimming,
// case, words, whole numbers, the brightness scale and date/time texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "civil_time.h"
#include "short_text.h"

namespace scenery {

// `text` centred in exactly `width` characters; the odd spare blank goes right.
ShortText CentreText(std::string_view text, int width);
// `text` right-aligned in exactly `width` characters; a longer text loses its end.
ShortText PadLeft(std::string_view text, int width);
ShortText IntToText(std::int32_t value);
// Counts, line numbers and memory figures that may pass the 32-bit range.
ShortText WideIntToText(std::int64_t value);
ShortText WideIntToText(std::uint64_t value);
// Equal texts, compared in line: the scans compare short words millions of
// times, where a library call would cost more than the comparison.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}
// Where a word must stand in a line for the line to hold it.
enum class WordPlace { AtStart, Anywhere };
// Whether `line` holds `word`, byte for byte, at `place`.
inline bool HoldsWord(std::string_view line, std::string_view word, WordPlace place) {
  if (place == WordPlace::AtStart) return SameText(line.substr(0, word.size()), word);
  // Most lines tested are as short as the word or shorter.
  if (line.size() <= word.size()) return SameText(line, word);
  return line.find(word) != std::string_view::npos;
}
// Drops the leading characters of code 32 and below; trailing blanks stay.
ShortText TrimLeading(std::string_view text);
// The blank and the control codes below it go; DEL (127) is kept. In line:
// the drawing scans trim every key and coordinate line.
inline std::string_view TrimLeadingView(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= 32) ++first;
  return text.substr(first);
}
ShortText UpperCaseText(std::string_view text);
ShortText LowerCaseText(std::string_view text);
// Words are runs of characters whose code is above the separator's code.
ShortText ExtractWord(std::string_view text, int wordNumber, char separator);
// Decimal or $hex, optional sign; anything malformed gives 0.
std::int32_t TextToInt(std::string_view text);
// mm-dd-yy
ShortText DateText(const CivilTime& now);
// hh:mm
ShortText TimeText(const CivilTime& now);

}  // namespace scenery
