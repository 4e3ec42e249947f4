// The legend panel beside the drawing: a title, one row per feature with its
// swatch, its count and its configuration keys, and closing notes.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "output_file.h"
#include "palette.h"

namespace sceneview {

enum class SwatchKind { Fill, Stroke, Dots, Texture, Excluded };

struct Swatch {
  SwatchKind kind;
  Rgb colour;
};

// The panel's background and its two title lines.
void WriteLegendStart(scenery::OutputFile& out, std::initializer_list<std::string_view> title,
                      std::initializer_list<std::string_view> subtitle);
// Row `row` (from 0): the swatch, the heading and the line of keys, each
// written from its pieces in order.
void WriteLegendRow(scenery::OutputFile& out, int row, Swatch swatch,
                    std::initializer_list<std::string_view> heading,
                    std::span<const std::string_view> keys);
// Note line `line` (from 0) below the rows.
void WriteLegendNote(scenery::OutputFile& out, int line,
                     std::initializer_list<std::string_view> pieces);
void WriteLegendEnd(scenery::OutputFile& out);

}  // namespace sceneview
