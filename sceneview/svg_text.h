// The texts of the picture file: numbers in one fixed, locale-independent
// form, and configuration or file-name bytes as XML character data.
#pragma once

#include <cstdint>
#include <string_view>

#include "output_file.h"
#include "short_text.h"

namespace sceneview {

// At most two decimals, no trailing zeros, a point as the decimal sign; minus
// zero is written 0.
scenery::ShortText Num(double value);
// A drawing coordinate as the translators write it: the nearest whole
// number, halves to the even neighbour. Y is negated, as the drawing's Y axis
// points up and the picture's down.
scenery::ShortText PictureX(double x);
scenery::ShortText PictureY(double y);

// How wide `text` runs in a regular sans-serif face, in units of its font
// size: each character as wide as the wider of the common faces draws it, so
// that a text fitted by this never runs past its room.
double TextWidth(std::string_view text);
// The font size, at most `fontSize`, at which a text `width` font sizes wide
// fits `room` (in the units of its view).
double FittedFontSize(double fontSize, double width, double room);

// A feature's title as an element id: blanks become hyphens.
scenery::ShortText IdText(std::string_view title);

// Writes `text` as XML character data: the markup characters as entities,
// bytes above 127 as the Latin-1 characters of their code, control
// characters as U+FFFD. The picture file itself stays plain ASCII.
void WriteXmlText(scenery::OutputFile& out, std::string_view text);

}  // namespace sceneview
