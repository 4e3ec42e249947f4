// The sinks of the drawing scans.
#include "painters.h"

#include <charconv>
#include <cmath>

#include "dot_spacing.h"
#include "svg_text.h"
#include "text_helpers.h"

namespace sceneview {

namespace {

// A dot that falls on the end point must not be lost to the renderer's
// rounding, so the dotted path runs this far past it; the next dot is at
// least one metre further on.
constexpr double kDotEndAllowance = 0.01;

// The rounded coordinate, from which ExtentSink builds the bounds and DotPainter takes a line's
// direction and length.
double Written(double coordinate) {
  return static_cast<double>(scenery::RoundCoordinate(coordinate));
}

}  // namespace

void ExtentSink::OnVertex(double x, double y) {
  bounds_.Add(Written(x), Written(y));
}

void ExtentSink::OnSegment(double x1, double y1, double x2, double y2) {
  ++entities_;
  bounds_.Add(Written(x1), Written(y1));
  bounds_.Add(Written(x2), Written(y2));
}

// The line is stored at selection because Text needs it only later, when the shape is closed.
void ShapeEnd::NoteEntity() {
  if (titles_.reader != nullptr) entityLine_ = scenery::SelectedEntityLine(*titles_.reader);
}

scenery::ShortText ShapeEnd::Text(std::string_view element) const {
  if (titles_.reader == nullptr) return "/>";
  return scenery::Concat("><title>", titles_.feature, ": ",
                         entities_ == scenery::EntityKind::Polyline ? "POLYLINE" : "LINE",
                         ", drawing line ", scenery::WideIntToText(entityLine_), "</title></",
                         element, ">");
}

void AreaPainter::OnPolylineSelected() {
  end_.NoteEntity();
  // A selected polyline that reports no vertex is counted in this mode only; in the other mode it
  // leaves no trace.
  if (countAtSelection_) ++count_;
}

void AreaPainter::OnVertex(double x, double y) {
  if (vertices_ == 0) {
    if (!countAtSelection_) ++count_;
    // The d attribute stays open from here until OnPolylineEnd writes the closing quote, so
    // nothing else may be written to the file in between.
    out_.Line("<path d=\"M", PictureX(x), " ", PictureY(y));
  } else {
    out_.Line("L", PictureX(x), " ", PictureY(y));
  }
  ++vertices_;
}

void AreaPainter::OnPolylineEnd() {
  if (vertices_ > 0) out_.Line("Z\"", end_.Text("path"));
  vertices_ = 0;
}

void StrokePainter::OnSegment(double x1, double y1, double x2, double y2) {
  ++count_;
  out_.Line("<line x1=\"", PictureX(x1), "\" y1=\"", PictureY(y1), "\" x2=\"", PictureX(x2),
            "\" y2=\"", PictureY(y2), "\"", end_.Text("line"));
}

void DotPainter::OnSegment(double x1, double y1, double x2, double y2) {
  const std::optional<double> step = runvane::DotStep(x1, y1, x2, y2, rule_.dotCount);
  if (!step) {
    // DotCountError must not return, since the empty step would be dereferenced below.
    out_.Flush();
    runvane::DotCountError(rule_.layerName);
  }
  ++count_;
  // The step is taken from its text form, so any rounding in that text also shows in the spacing
  // of the dots.
  const double written = WrittenDotStep(runvane::DotStepText(*step, rule_.syntax));
  const double startX = Written(x1);
  const double startY = Written(y1);
  const double dx = Written(x2) - startX;
  const double dy = Written(y2) - startY;
  const double length = std::hypot(dx, dy);
  // This also keeps the division by length below from meeting zero. The negated comparison catches
  // a step that is not a number as well as zero and negative ones.
  if (length == 0.0 || !(written > 0.0)) {
    // A single dot at the start point.
    out_.Line("<circle cx=\"", PictureX(x1), "\" cy=\"", PictureY(y1), "\" r=\"",
              Num(rule_.dotDiameter / 2.0), "\" stroke=\"none\"", end_.Text("circle"));
    return;
  }
  // For a line of 100 m the path ends at 100.01, so with a step of 25 the dot at 100 is still
  // drawn.
  const double reach = (length + kDotEndAllowance) / length;
  // Dashes of length zero are visible only with a round or square line cap, which this element
  // does not set itself.
  out_.Line("<path d=\"M", PictureX(x1), " ", PictureY(y1), " L", Num(startX + dx * reach), " ",
            Num(-(startY + dy * reach)), "\" stroke-dasharray=\"0 ", Num(written), "\"",
            end_.Text("path"));
}

// A text that does not parse leaves the value at 0, which OnSegment draws as a single dot.
double WrittenDotStep(const scenery::ShortText& stepText) {
  const std::string_view digits = scenery::TrimLeadingView(stepText);
  double value = 0.0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace sceneview
