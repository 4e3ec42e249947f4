// The printable form of outside text (names and values from a drawing, a map
// or a CFG) for the console and written CFG lines: such text can then neither
// forge a line, steer a terminal nor reorder what follows it.
#pragma once

#include <string>
#include <string_view>

namespace scenery {

// Printable characters stay as they are, so printable ASCII is unchanged.
// C0 controls (CR, LF, ESC, BEL, ...), DEL, C1 controls (U+0080 to U+009F)
// and the bidirectional embeddings, overrides and isolates (U+202A to
// U+202E, U+2066 to U+2069) show by code point as \U+XXXX, the DXF
// notation. Every byte that is not part of valid UTF-8 shows as \xHH; so
// does a byte 0x80 to 0x9F on its own, a C1 control of an 8-bit code page.
// A backslash stays a backslash: the form is for reading, not a quoting.
std::string PrintableText(std::string_view text);

// Whether PrintableText gives `text` back unchanged.
bool IsPrintableText(std::string_view text);

// What a user types for such a text: \U+XXXX becomes its character (a
// surrogate pair one character) and \xHH its byte; all else stays.
std::string DecodePrintableText(std::string_view text);

}  // namespace scenery
