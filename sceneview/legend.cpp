// The legend panel beside the drawing.
#include "legend.h"

#include "picture_frame.h"
#include "svg_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace {

using scenery::IntToText;

// Writes the legend panel as SVG elements in canvas pixels. WriteLegendStart has to come first,
// because it opens the group whose ink fill the texts inherit, and WriteLegendEnd closes that
// group after the rows and notes. A row or note finds its place from its index alone, so no
// position is kept between calls. Titles, headings, keys and notes all pass through WriteText,
// which fits them to the panel's width.
constexpr int kLeft = kPanelSize + 16;
constexpr int kTextLeft = kLeft + 28;
constexpr int kFirstRow = 96;
constexpr int kRowHeight = 44;
// Leaves room for eight rows: 96 + 8 * 44 + 24 = 472. A ninth row would put its keys at 465 and
// collide with the first note.
constexpr int kFirstNote = kFirstRow + 8 * kRowHeight + 24;
constexpr int kNoteHeight = 20;

// A text kept inside the panel: one too long for it is drawn smaller.
void WriteText(scenery::OutputFile& out, int x, int y, int fontSize, bool bold,
               std::span<const std::string_view> pieces) {
  constexpr int kRightMargin = 8;
  // A bold face is up to a quarter wider.
  const double face = bold ? 1.25 : 1.0;
  // The pieces are measured before anything is written, because the font size stands in the
  // opening tag ahead of the text.
  double width = 0.0;
  for (std::string_view piece : pieces) width += face * TextWidth(piece);
  out.Write("<text x=\"");
  out.Write(IntToText(x));
  out.Write("\" y=\"");
  out.Write(IntToText(y));
  out.Write("\" font-size=\"");
  // The room runs from x to 8 pixels before the canvas edge: a heading at x = 844 has 1280 - 8 -
  // 844 = 428 pixels.
  out.Write(Num(FittedFontSize(fontSize, width, kCanvasWidth - kRightMargin - x)));
  out.Write(bold ? "\" font-weight=\"bold\">" : "\">");
  for (std::string_view piece : pieces) WriteXmlText(out, piece);
  out.Line("</text>");
}

void WriteText(scenery::OutputFile& out, int x, int y, int fontSize, bool bold,
               std::initializer_list<std::string_view> pieces) {
  WriteText(out, x, y, fontSize, bold, std::span(pieces.begin(), pieces.size()));
}

// Here y is the baseline of the heading beside the swatch. The 18 pixel box spans y - 14 to y + 4,
// which puts its centre, where the sample lines run, at y - 5.
void WriteSwatch(scenery::OutputFile& out, int y, Swatch swatch) {
  const scenery::ShortText colour = RgbText(swatch.colour);
  const scenery::ShortText top = IntToText(y - 14);
  const scenery::ShortText middle = IntToText(y - 5);
  switch (swatch.kind) {
    case SwatchKind::Fill:
      out.Line("<rect x=\"", IntToText(kLeft), "\" y=\"", top,
               "\" width=\"18\" height=\"18\" fill=\"", colour, "\" stroke=\"", RgbText(kInk),
               "\"/>");
      break;
    case SwatchKind::Texture:
      // The pattern named here is defined by WritePictureStart, so that has to be written into the
      // same file. The swatch's colour has no effect for this kind.
      out.Line("<rect x=\"", IntToText(kLeft), "\" y=\"", top,
               "\" width=\"18\" height=\"18\" fill=\"url(#texture)\" stroke=\"", RgbText(kInk),
               "\"/>");
      break;
    case SwatchKind::Stroke:
      // The sample line lies on the drawing's background colour, so that it contrasts as it does
      // in the drawing.
      out.Line("<rect x=\"", IntToText(kLeft), "\" y=\"", top,
               "\" width=\"18\" height=\"18\" fill=\"", RgbText(kBackground), "\"/>");
      out.Line("<line x1=\"", IntToText(kLeft), "\" y1=\"", middle, "\" x2=\"",
               IntToText(kLeft + 18), "\" y2=\"", middle, "\" stroke=\"", colour,
               "\" stroke-width=\"4\"/>");
      break;
    case SwatchKind::Dots:
      out.Line("<rect x=\"", IntToText(kLeft), "\" y=\"", top,
               "\" width=\"18\" height=\"18\" fill=\"", RgbText(kBackground), "\"/>");
      // Dashes of length zero with round caps show as dots as wide as the stroke. Starting 3
      // pixels in, with a gap of 6, they fall at 3, 9 and 15, centred in the box.
      out.Line("<line x1=\"", IntToText(kLeft + 3), "\" y1=\"", middle, "\" x2=\"",
               IntToText(kLeft + 18), "\" y2=\"", middle, "\" stroke=\"", colour,
               "\" stroke-width=\"4\" stroke-linecap=\"round\" stroke-dasharray=\"0 6\"/>");
      break;
    case SwatchKind::Excluded:
      out.Line("<rect x=\"", IntToText(kLeft), "\" y=\"", top,
               "\" width=\"18\" height=\"18\" fill=\"none\" stroke=\"", RgbText(kInk),
               "\" stroke-dasharray=\"2 2\"/>");
      break;
  }
}

}  // namespace

void WriteLegendStart(scenery::OutputFile& out, std::initializer_list<std::string_view> title,
                      std::initializer_list<std::string_view> subtitle) {
  out.Line("<rect x=\"", IntToText(kPanelSize), "\" y=\"0\" width=\"", IntToText(kLegendWidth),
           "\" height=\"", IntToText(kCanvasHeight), "\" fill=\"", RgbText(kLegendBackground),
           "\"/>");
  out.Line("<g fill=\"", RgbText(kInk), "\">");
  WriteText(out, kLeft, 36, 18, true, title);
  WriteText(out, kLeft, 60, 12, false, subtitle);
}

void WriteLegendRow(scenery::OutputFile& out, int row, Swatch swatch,
                    std::initializer_list<std::string_view> heading,
                    std::span<const std::string_view> keys) {
  // Row 2 has its heading at 96 + 2 * 44 = 184 and its keys at 201.
  const int y = kFirstRow + row * kRowHeight;
  WriteSwatch(out, y, swatch);
  WriteText(out, kTextLeft, y, 14, false, heading);
  WriteText(out, kTextLeft, y + 17, 11, false, keys);
}

void WriteLegendNote(scenery::OutputFile& out, int line,
                     std::initializer_list<std::string_view> pieces) {
  WriteText(out, kLeft, kFirstNote + line * kNoteHeight, 12, false, pieces);
}

void WriteLegendEnd(scenery::OutputFile& out) {
  out.Line("</g>");
}

}  // namespace sceneview
