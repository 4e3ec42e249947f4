/*
 * Fits text to columns, changes its case, picks words out of it, and converts between numbers,
 * clock values and text. The functions keep no state: each builds a new ShortText from its
 * arguments, and input that outruns ShortText::kCapacity is cut in the width and case helpers
 * before it is appended. Column fitting goes through Cut and AppendBlanks, number formatting
 * through DecimalText, and dates and times through AppendTwoDigits, so a change in one of these
 * shows in every caller.
 */
#include "text_helpers.h"

#include <charconv>
#include <limits>

namespace scenery {

namespace {

// A width of zero or less keeps nothing, which also stops a negative width from turning into a
// huge size in the cast below.
std::string_view Cut(std::string_view text, int width) {
  if (width <= 0) return {};
  std::size_t keep = static_cast<std::size_t>(width);
  if (keep > ShortText::kCapacity) keep = ShortText::kCapacity;
  return text.substr(0, keep);
}

void AppendBlanks(ShortText& text, int count) {
  for (; count > 0; --count) text.Append(' ');
}

// The `wordNumber`-th word (1-based), or an empty view when there are fewer;
// `found` gets the number of words walked over (all of them when none matches).
std::string_view FindWord(std::string_view text, int wordNumber, char separator) {
  // Codes are compared unsigned, so bytes from 128 up count as word characters even where char is
  // signed. With a blank as separator, tabs and other control codes separate words too.
  const unsigned char limit = static_cast<unsigned char>(separator);
  std::size_t position = 0;
  int found = 0;
  while (position < text.size()) {
    while (position < text.size() && static_cast<unsigned char>(text[position]) <= limit) {
      ++position;
    }
    // Separators at the end of the text start no further word.
    if (position >= text.size()) break;
    std::size_t start = position;
    while (position < text.size() && static_cast<unsigned char>(text[position]) > limit) {
      ++position;
    }
    // Runs of separators count once: in "ab  cd", word 2 starts at position 4 and is "cd".
    if (++found == wordNumber) return text.substr(start, position - start);
  }
  return {};
}

}  // namespace

ShortText CentreText(std::string_view text, int width) {
  std::string_view kept = Cut(text, width);
  int length = static_cast<int>(kept.size());
  ShortText result;
  // Halving rounds down and the right side takes what is left: "abc" in width 6 gets one blank
  // before it and two after.
  AppendBlanks(result, (width - length) / 2);
  result.Append(kept);
  AppendBlanks(result, width - static_cast<int>(result.size()));
  return result;
}

ShortText PadLeft(std::string_view text, int width) {
  std::string_view kept = Cut(text, width);
  ShortText result;
  AppendBlanks(result, width - static_cast<int>(kept.size()));
  result.Append(kept);
  AppendBlanks(result, width - static_cast<int>(result.size()));
  return result;
}

namespace {

template <typename Number>
ShortText DecimalText(Number value) {
  // Room for the longest 64-bit value, 20 characters with its sign, so to_chars cannot run out of
  // space.
  char digits[24];
  auto [end, ignored] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ignored;
  return ShortText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

ShortText IntToText(std::int32_t value) {
  return DecimalText(value);
}
ShortText WideIntToText(std::int64_t value) {
  return DecimalText(value);
}
ShortText WideIntToText(std::uint64_t value) {
  return DecimalText(value);
}

ShortText TrimLeading(std::string_view text) {
  return ShortText(TrimLeadingView(text));
}

ShortText UpperCaseText(std::string_view text) {
  ShortText copy;
  for (char c : text.substr(0, ShortText::kCapacity)) {
    // Only ASCII letters change; bytes of accented or multi-byte characters pass through as they
    // are.
    copy.Append(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  }
  return copy;
}

ShortText LowerCaseText(std::string_view text) {
  ShortText copy;
  for (char c : text.substr(0, ShortText::kCapacity)) {
    copy.Append(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  }
  return copy;
}

ShortText ExtractWord(std::string_view text, int wordNumber, char separator) {
  if (wordNumber < 1) return {};
  return ShortText(FindWord(text, wordNumber, separator));
}

// Skips leading blanks, then reads a sign, an optional $ and the digits, in that order. Zero is
// also the answer for malformed text, so a caller cannot tell "0" from an error.
std::int32_t TextToInt(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size() && text[position] == ' ') ++position;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  bool hexadecimal = position < text.size() && text[position] == '$';
  if (hexadecimal) ++position;
  const char* first = text.data() + position;
  const char* last = text.data() + text.size();
  if (first == last) return 0;
  // Digits only: from_chars would take a sign of its own.
  if (*first == '-' || *first == '+') return 0;
  if (hexadecimal) {
    std::uint32_t pattern = 0;
    auto [end, error] = std::from_chars(first, last, pattern, 16);
    // Digits must reach the end of the text, so a trailing blank gives 0, as do more hex digits
    // than 32 bits hold.
    if (error != std::errc() || end != last) return 0;
    // Hex is a 32-bit pattern, negated modulo 2^32: "$FFFFFFFF" and "-$1" both give -1.
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }
  // Read in 64 bits so that 2147483648 fits before the sign is applied; "-2147483648" is then
  // accepted, while the same digits without the sign give 0.
  std::int64_t magnitude = 0;
  auto [end, error] = std::from_chars(first, last, magnitude, 10);
  if (error != std::errc() || end != last) return 0;
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

namespace {

void AppendTwoDigits(ShortText& text, int value) {
  if (value < 10) text.Append('0');
  text.Append(IntToText(value));
}

}  // namespace

ShortText DateText(const CivilTime& now) {
  ShortText result;
  AppendTwoDigits(result, now.month);
  result.Append('-');
  AppendTwoDigits(result, now.day);
  result.Append('-');
  // The century is dropped: 2007 leaves 7, written as "07".
  AppendTwoDigits(result, now.year % 100);
  return result;
}

ShortText TimeText(const CivilTime& now) {
  ShortText result;
  AppendTwoDigits(result, now.hour);
  result.Append(':');
  AppendTwoDigits(result, now.minute);
  return result;
}

}  // namespace scenery
