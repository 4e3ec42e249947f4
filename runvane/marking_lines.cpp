// Painted marking lines: every selected stroke becomes a move to its start
// point and a line to its end point, drawn by day.
#include "colour_code.h"
#include "emitter_common.h"
#include "emitter_text.h"
#include "emitters.h"
#include "scenery_maker_values.h"
#include "stroke_block.h"
#include "text_helpers.h"

namespace runvane {

namespace {

using scenery::ShortText;

// The base class drives this block through Run: WriteHeader once before the first stroke,
// WriteStroke for each stroke, then the closing that ends what the header opened.
class MarkingLineBlock final : public StrokeBlock {
 public:
  // WriteHeader repeats both labels as literal text, while the closing defines them from these
  // arguments, so a rename must change both places.
  explicit MarkingLineBlock(const LayerJob& job) : StrokeBlock(job, "linelab_D", "lobjlab_D") {}

 private:
  void WriteHeader() override {
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line("Area( b ", job_.refPoint, " 255 )");
        out_.Line("  LayerCall(  :Taglayer   6  )");
        out_.Line("  Jump( : )");
        out_.Line();
        out_.Line(":Taglayer");
        out_.Line("  RefPoint( 7  :TagPoly ", job_.scale, "  ", job_.refPoint, " V1= 10000 )");
        WriteRotatedCall(out_, job_.rotation);
        // Each of the two tests of 028C names the label just behind the jump to :TagPoly that
        // follows it, so the colour and the strokes are reached only by way of :DayTime.
        out_.Line("  IfVarAnd( :DuskTime  028C  0002  )");
        out_.Line("  Jump( :TagPoly )");
        out_.Line();
        out_.Line(":DuskTime");
        out_.Line("  IfVarAnd( :DayTime  028C  0004  )");
        out_.Line("  Jump( :TagPoly )");
        out_.Line(":DayTime");
        out_.Line("  LineColor( ", job_.colour, " F0 )");
        if (job_.brightnessGiven) out_.Line("  BrightNess( ", job_.brightness, " )");
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("Area (", job_.refPoint, ", 65000,lobjlab_D)");
        out_.Line("  Priority(lprio_D, 0x06)");
        out_.Line("  Goto(lobjlab_D)");
        out_.Line("lprio_D:");
        out_.Line("ReferencePoint (", job_.refPoint, ", linelab_D, 0.5, ", job_.height, " mt)");
        out_.Line("  Rotate( normlines, 0, 0, ", job_.rotation, "d )");
        out_.Line("  Return");
        out_.Line();
        out_.Line("normlines:");
        out_.Line("GoIfOut (linelab_D, Day_Time, 0, 1)");
        out_.Line();
        // Scenery Maker gets the colour through ColourCode and the brightness as a 16-bit number;
        // the other two syntaxes write the configured texts unchanged.
        out_.Line("  LineColour (", scenery::ColourCode(job_.colour), ")");
        if (job_.brightnessGiven) out_.Line("  Intensity( ", BrightnessText(job_), " )");
        break;
      case OutputSyntax::BglComp:
        WriteBglCompHeaderStart();
        // The closing writes :TagEnd after the last stroke, so this jump passes over all strokes
        // of the block.
        out_.Line("  JumpOnVarNot 028C 0001 :TagEnd");
        out_.Line("  LineColor ", job_.colour, "  F0");
        if (job_.brightnessGiven) out_.Line("  Brightness ", job_.brightness);
        out_.Line();
        break;
    }
  }

  void WriteStroke(double x1, double y1, double x2, double y2,
                   const scenery::NumberColumn& n) override {
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        // The drawing's y goes into the third value and the middle one is fixed at 0, in all three
        // syntaxes. Each stroke begins with a move of its own, so it is not joined to the stroke
        // before it.
        out_.Line("  MoveTo(", Coord10(x1), "         0", Coord10(y1), " )");
        out_.Line("  DrawTo(", Coord10(x2), "         0", Coord10(y2), " ) ; ", n);
        out_.Line();
        break;
      case OutputSyntax::SceneryMaker:
        // A road of width 1 along the line.
        out_.Line("    RoadMoveTo( 1, ", Coord10(x1), ",  0,", Coord10(y1), " )");
        out_.Line("    RoadLineTo(    ", Coord10(x2), ",  0,", Coord10(y2), " ) ;", n);
        out_.Line();
        break;
      case OutputSyntax::BglComp:
        out_.Line("  MoveTo", Coord10(x1), "         0", Coord10(y1));
        out_.Line("  LineTo", Coord10(x2), "         0", Coord10(y2), "  ; ", n);
        out_.Line("  EndLine");
        out_.Line();
        break;
    }
  }
};

}  // namespace

// job.outFile must be set, as it is dereferenced before anything is written. The title has to go
// out ahead of Run, which may write the header and strokes at once.
void EmitMarkingLines(const LayerJob& job) {
  scenery::OutputFile& out = *job.outFile;
  out.Line();
  out.Line(job.sectionTitle);
  MarkingLineBlock(job).Run();
}

}  // namespace runvane
