// The mark of a drawing prepdxf wrote: a DXF comment that opens it, which
// DXF readers (the translators' among them) read past. An existing OUT is
// replaced without --force only when it bears the mark, or starts as the
// drawings of earlier versions did, before there was one.
#pragma once

#include <cstddef>
#include <string_view>

namespace prepdxf {

// The comment's group code and text, as R12Writer writes them first.
inline constexpr std::string_view kMarkCode = "999";
inline constexpr std::string_view kMarkText = "Written by prepdxf";

// How many bytes of a file's start IsPrepdxfDrawing needs.
std::size_t MarkedStartBytes();

// True when a file that starts with `start` (MarkedStartBytes of it, or all
// of a shorter file) is a drawing prepdxf wrote.
bool IsPrepdxfDrawing(std::string_view start);

}  // namespace prepdxf
