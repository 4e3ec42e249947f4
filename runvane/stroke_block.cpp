/*
 * Writes a block around the strokes read from the drawing: Run starts the read, OnSegment receives
 * each segment and passes it to the derived class, and the closing follows. The stroke count ties
 * these together, deciding on header and closing and numbering the strokes.
 */
#include "stroke_block.h"

#include "emitter_common.h"
#include "emitter_text.h"

namespace runvane {

StrokeBlock::StrokeBlock(const LayerJob& job, std::string_view smLineLabel,
                         std::string_view smObjectLabel)
    : job_(job), out_(*job.outFile), smLineLabel_(smLineLabel), smObjectLabel_(smObjectLabel) {}

void StrokeBlock::Run() {
  ReadSegments(job_, *this);
  if (strokes_ > 0) WriteClosing();
  ReportProcessed(strokes_, job_.reportWords);
}

// The count must be tested before it is raised, or the header would never go out, and raised
// before WriteStroke, so that `n` and Strokes() agree.
void StrokeBlock::OnSegment(double x1, double y1, double x2, double y2) {
  if (strokes_ == 0) WriteHeader();
  ++strokes_;
  WriteStroke(x1, y1, x2, y2, CountNumber(strokes_));
}

void StrokeBlock::WriteBglCompHeaderStart() {
  out_.Line("FarJump05 ", job_.refPoint, " 12 :TagEnd");
  out_.Line("RefPoint ", job_.refPoint, " ", job_.height, " ", job_.scale, " :TagPoly");
  out_.Line("RotatedCall 0 0 ", job_.rotation, " :d2");
  out_.Line();
  out_.Line(":TagPoly");
  out_.Line("  Return");
  out_.Line();
  out_.Line(":d2");
}

void StrokeBlock::WriteClosing() {
  switch (job_.syntax) {
    case OutputSyntax::Scasm:
      out_.Line("  Return");
      out_.Line();
      out_.Line(":TagEnd");
      out_.Line("  Return");
      out_.Line("  EndA");
      out_.Line();
      break;
    case OutputSyntax::SceneryMaker:
      out_.Line();
      out_.Line(smLineLabel_, ":");
      out_.Line("  Return");
      out_.Line(smObjectLabel_, ":");
      out_.Line();
      break;
    case OutputSyntax::BglComp:
      // This Return ends the part that began at :d2; the :TagEnd below it is the target of
      // FarJump05 in the header.
      out_.Line("  Return");
      out_.Line();
      out_.Line(":TagEnd");
      out_.Line();
      break;
  }
}

}  // namespace runvane
