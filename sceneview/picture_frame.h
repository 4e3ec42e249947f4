// The frame of the picture: a drawing panel showing the drawing's extent in
// metres with the Y axis up, a scale bar and a north arrow, and a legend
// panel beside it. Everything is written as it is known; only the extent of
// the drawing has to be known before the first feature.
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

// The file's start, the background and the opening of the drawing panel.
void WritePictureStart(scenery::OutputFile& out, const PictureFrame& frame);
// The reference point at 0,0, labelled with `position`, then the end of the
// drawing panel, the north arrow and the scale bar.
void WriteDrawingEnd(scenery::OutputFile& out, const PictureFrame& frame,
                     std::string_view position);
// The longest length of 1, 2 or 5 times a power of ten, in metres, that
// fits a quarter of the panel.
std::int64_t ScaleBarMetres(const PictureFrame& frame);
void WritePictureEnd(scenery::OutputFile& out);

}  // namespace sceneview
