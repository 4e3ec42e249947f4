// The frame of the picture.
#include "picture_frame.h"

#include <algorithm>

#include "palette.h"
#include "svg_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace {

using scenery::IntToText;

// Works out which square of the drawing is visible and writes the SVG shell around the features.
// FrameFor needs the finished bounds, and its frame then sets the scale for everything after it.
// WritePictureStart opens the outer picture and a nested one measured in metres, in which the
// features are written with Y negated. WriteDrawingEnd closes the nested one, so
// WriteScaleAndNorth, which uses canvas pixels, has to follow it, and WritePictureEnd comes last.
constexpr double kMinimumSide = 10.0;
// The scale bar's left end, below the legend's text.
constexpr int kFurnitureLeft = kPanelSize + 16;

}  // namespace

void Bounds::Add(double x, double y) {
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
}

PictureFrame FrameFor(const Bounds& bounds, double halfStroke) {
  const double larger = std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
  PictureFrame frame;
  // The margin and the half stroke are added on both sides: an extent of 1000 m with a half stroke
  // of 15 gives 1000 + 2 * (50 + 15) = 1130. The minimum keeps the side above zero for an empty
  // drawing, so that PixelsPerMetre can divide by it.
  frame.side = std::max(larger + 2.0 * (larger / 20.0 + halfStroke), kMinimumSide);
  frame.viewMinX = (bounds.minX + bounds.maxX) / 2.0 - frame.side / 2.0;
  // SVG counts Y downwards, so the centre is negated before half the side is taken off. For Y from
  // 0 to 400 and a side of 1130 the top edge is -200 - 565 = -765.
  frame.viewMinY = -(bounds.minY + bounds.maxY) / 2.0 - frame.side / 2.0;
  return frame;
}

void WritePictureStart(scenery::OutputFile& out, const PictureFrame& frame) {
  out.Line("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>");
  out.Line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", IntToText(kCanvasWidth),
           "\" height=\"", IntToText(kCanvasHeight), "\" viewBox=\"0 0 ", IntToText(kCanvasWidth),
           " ", IntToText(kCanvasHeight), "\" font-family=\"sans-serif\">");
  // The fill of an area drawn with a texture instead of a colour.
  out.Line(
      "<defs><pattern id=\"texture\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">",
      "<rect width=\"8\" height=\"8\" fill=\"", RgbText(kTextureBase), "\"/>",
      "<path d=\"M0 8 L8 0\" stroke=\"", RgbText(kTextureHatch), "\" stroke-width=\"1\"/>",
      "</pattern></defs>");
  out.Line("<rect x=\"0\" y=\"0\" width=\"", IntToText(kPanelSize), "\" height=\"",
           IntToText(kPanelSize), "\" fill=\"", RgbText(kBackground), "\"/>");
  // Both the panel and the view box are square, so one scale holds for both axes and nothing is
  // distorted.
  out.Line("<svg x=\"0\" y=\"0\" width=\"", IntToText(kPanelSize), "\" height=\"",
           IntToText(kPanelSize), "\" viewBox=\"", Num(frame.viewMinX), " ", Num(frame.viewMinY),
           " ", Num(frame.side), " ", Num(frame.side), "\">");
}

double WidestDrawnStroke(const Bounds& bounds) {
  // Since the stroke width enlarges the frame, an unlimited one would leave the drawing a speck.
  // For an extent of 200 by 80 m the cap is 200, and a half stroke of 100 gives a side of at most
  // 420.
  return std::max({bounds.maxX - bounds.minX, bounds.maxY - bounds.minY, kMinimumSide});
}

void WriteDrawingEnd(scenery::OutputFile& out, const PictureFrame& frame,
                     std::string_view position) {
  // Sized by the view, so that the mark looks the same at every extent.
  const double arm = frame.side / 40.0;
  out.Line("<g id=\"reference-point\" stroke=\"", RgbText(kReferenceMark), "\" stroke-width=\"",
           Num(arm / 5.0), "\" fill=\"none\">");
  out.Line("<line x1=\"", Num(-arm), "\" y1=\"0\" x2=\"", Num(arm), "\" y2=\"0\"/>");
  out.Line("<line x1=\"0\" y1=\"", Num(-arm), "\" x2=\"0\" y2=\"", Num(arm), "\"/>");
  out.Line("<circle cx=\"0\" cy=\"0\" r=\"", Num(arm * 0.6), "\"/>");
  // The label goes above the mark, which the margin always has room for,
  // and right of it, or left where the panel has more room there; smaller
  // where even that is too narrow.
  constexpr std::string_view kOrigin = "0,0 ";
  // The reference point lies at x = 0 in the view. From each edge's distance two arms are taken
  // off, one for the gap between mark and label and one to spare. With viewMinX = -100 and a side
  // of 800 the arm is 20, which leaves 660 on the right and 60 on the left.
  const double roomRight = frame.viewMinX + frame.side - 2.0 * arm;
  const double roomLeft = -frame.viewMinX - 2.0 * arm;
  const bool right = roomRight >= roomLeft;
  // The label is wanted at 0.6 of an arm, 12 m for that frame, and is measured together with the
  // origin text because both share one line.
  const double fontSize = FittedFontSize(arm * 0.6, TextWidth(kOrigin) + TextWidth(position),
                                         right ? roomRight : roomLeft);
  // The position is the CFG's text, written as XML character data.
  out.Write(scenery::Concat("<text x=\"", Num(right ? arm : -arm), "\" y=\"", Num(-arm),
                            "\" font-size=\"", Num(fontSize),
                            right ? "\"" : "\" text-anchor=\"end\"", " stroke=\"none\" fill=\"",
                            RgbText(kReferenceMark), "\">", kOrigin));
  WriteXmlText(out, position);
  out.Line("</text>");
  out.Line("</g>");
  out.Line("</svg>");
}

void WriteScaleAndNorth(scenery::OutputFile& out, const PictureFrame& frame) {
  const scenery::ShortText ink = RgbText(kInk);
  const std::int64_t metres = ScaleBarMetres(frame);
  // A frame of 1100 m gives a bar of 200 m, about 145 pixels long. A quarter of the panel is 200
  // pixels, so the bar of a frame from FrameFor is never longer than that.
  const double length = static_cast<double>(metres) * frame.PixelsPerMetre();
  out.Line("<g id=\"scale-bar\" fill=\"", ink, "\">");
  out.Line("<rect x=\"", IntToText(kFurnitureLeft), "\" y=\"768\" width=\"", Num(length),
           "\" height=\"6\"/>");
  out.Line("<text x=\"", IntToText(kFurnitureLeft), "\" y=\"760\" font-size=\"14\">",
           scenery::WideIntToText(metres), " m</text>");
  out.Line("</g>");
  out.Line("<g id=\"north-arrow\" fill=\"", ink, "\">");
  // The arrow and the bar stand at fixed pixel positions at the foot of a canvas of 1280 by 800,
  // and have to be moved by hand if the panel sizes change.
  out.Line("<path d=\"M1240 712 L1254 752 L1240 744 L1226 752 Z\"/>");
  out.Line("<text x=\"1240\" y=\"772\" font-size=\"16\" text-anchor=\"middle\">N</text>");
  out.Line("</g>");
}

std::int64_t ScaleBarMetres(const PictureFrame& frame) {
  const double target = frame.side / 4.0;
  // One metre is the fallback for a target below 1. A side of at least 10 gives a target of 2.5 or
  // more, so such a frame gets at least 2 m.
  std::int64_t best = 1;
  for (std::int64_t power = 1; power <= 1000000000000; power *= 10) {
    for (std::int64_t factor : {1, 2, 5}) {
      // The candidates rise from 1, 2, 5 to 10, 20, 50 and on, so the last one that fits is the
      // longest. For a target of 275 that is 200.
      if (static_cast<double>(factor * power) <= target) best = factor * power;
    }
  }
  return best;
}

void WritePictureEnd(scenery::OutputFile& out) {
  out.Line("</svg>");
}

}  // namespace sceneview
