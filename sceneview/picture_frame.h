// The frame of the picture: a drawing panel showing the drawing's extent in
// metres with the Y axis up, and beside it a legend panel that also holds
// the scale bar and the north arrow, so that nothing covers the drawing but
// the mark of the reference point. Everything is written as it is known;
// only the extent of the drawing has to be known before the first feature.
#pragma once

#include <cstdint>
#include <string_view>

#include "output_file.h"

namespace sceneview {

inline constexpr int kPanelSize = 800;  // the square drawing panel, in pixels
inline constexpr int kLegendWidth = 480;
inline constexpr int kCanvasWidth = kPanelSize + kLegendWidth;
inline constexpr int kCanvasHeight = kPanelSize;

// The extent of the drawn points, in drawing units, the reference point 0,0
// always among them.
struct Bounds {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  void Add(double x, double y);
};

// The square part of the drawing that fills the panel, in picture
// coordinates (Y down).
struct PictureFrame {
  double viewMinX = 0.0;
  double viewMinY = 0.0;
  double side = 0.0;
  double PixelsPerMetre() const { return kPanelSize / side; }
};

// The extent with a margin of a twentieth of its larger side plus
// `halfStroke`, the half width of the widest stroke; at least 10 metres.
PictureFrame FrameFor(const Bounds& bounds, double halfStroke);
// The widest stroke drawn: as wide as the drawing's larger side, and at
// least the least view, so that no width shrinks the drawing to nothing.
double WidestDrawnStroke(const Bounds& bounds);

// The file's start, the background and the opening of the drawing panel.
void WritePictureStart(scenery::OutputFile& out, const PictureFrame& frame);
// The reference point at 0,0, labelled "0,0" and `position` above it, on
// the side where the panel has room and smaller when even that is too
// narrow; then the end of the drawing panel.
void WriteDrawingEnd(scenery::OutputFile& out, const PictureFrame& frame,
                     std::string_view position);
// The scale bar and the north arrow at the foot of the legend panel.
void WriteScaleAndNorth(scenery::OutputFile& out, const PictureFrame& frame);
// The longest length of 1, 2 or 5 times a power of ten, in metres, that
// fits a quarter of the panel.
std::int64_t ScaleBarMetres(const PictureFrame& frame);
void WritePictureEnd(scenery::OutputFile& out);

}  // namespace sceneview
