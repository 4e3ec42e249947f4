// Names in a DXF file in the file's own notation for characters beyond
// ASCII, \U+XXXX by code point: how a drawing without a code page of its own
// (as prepdxf writes them) keeps any name, and how names so written read back.
#pragma once

#include <string>
#include <string_view>

namespace prepdxf {

// Every \U+XXXX (a surrogate pair as one character) becomes the character in
// UTF-8; any other text, a lone surrogate among it, stays as it stands.
std::string DxfNameDecoded(std::string_view name);

// ASCII stays; every other character of valid UTF-8 becomes \U+XXXX (beyond
// U+FFFF as its surrogate pair), a byte outside valid UTF-8 "_".
std::string DxfNameEncoded(std::string_view name);

}  // namespace prepdxf
