// Characters of outside text: one UTF-8 character read or written, a
// character by its code point in the DXF notation \U+XXXX, and a byte by its
// value as \xHH.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scenery {

struct Utf8Char {
  char32_t code = 0;
  std::size_t size = 0;  // 0: the bytes at that place are no valid UTF-8
};

// The character that starts at `at`; size 0 for a byte that starts no valid
// sequence: a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a code point beyond U+10FFFF.
Utf8Char ReadUtf8Char(std::string_view text, std::size_t at);

void AppendUtf8(std::string& text, char32_t code);

// "\U+" and four upper-case hexadecimal digits; a code point beyond U+FFFF
// as its two UTF-16 surrogates, each in that form.
void AppendCodePointEscape(std::string& text, char32_t code);

// The character of a \U+XXXX at `at` (digits in either case), two of them
// taken together when they are a surrogate pair; size 0 when none is there
// or it names a lone surrogate.
Utf8Char ReadCodePointEscape(std::string_view text, std::size_t at);

// "\x" and two upper-case hexadecimal digits.
void AppendByteEscape(std::string& text, unsigned char byte);

// The byte of a \xHH at `at` (digits in either case); size 0 when none is there.
Utf8Char ReadByteEscape(std::string_view text, std::size_t at);

}  // namespace scenery
