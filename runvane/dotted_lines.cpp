// Taxiway and night dotted lines: every selected stroke becomes one dotted
// line statement carrying both end points and the dot step.
#include "colour_code.h"
#include "dot_spacing.h"
#include "emitter_common.h"
#include "emitter_text.h"
#include "emitters.h"
#include "scenery_maker_values.h"
#include "stroke_block.h"
#include "text_helpers.h"

namespace runvane {

namespace {

using scenery::ShortText;

// Both features share the Scenery Maker labels.
class DottedLineBlock final : public StrokeBlock {
 public:
  // The two labels are the ones WriteHeader puts into its Scenery Maker lines, so a change here
  // has to be made there too.
  explicit DottedLineBlock(const LayerJob& job) : StrokeBlock(job, "tlinelab_1", "tlobjlab_1") {}

 private:
  void WriteStroke(double x1, double y1, double x2, double y2,
                   const scenery::NumberColumn& n) override {
    // A dot count of -1 leaves nothing to divide by: the line as far as its
    // start point stays in the file, and the run ends.
    const std::optional<double> step = DotStep(x1, y1, x2, y2, job_.dotCount);
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        // StopAfter does not return, so the statement below can read the step without a further
        // test. Its pieces repeat the opening of that statement up to the first point; the two
        // have to change together, here and in the other syntaxes.
        if (!step) StopAfter("  DotLine(", Coord9(x1), "        0", Coord9(y1));
        out_.Line("  DotLine(", Coord9(x1), "        0", Coord9(y1), Coord9(x2), "        0",
                  Coord9(y2), " ", DotStepColumn(*step, job_.syntax), " ) ;", n);
        break;
      case OutputSyntax::SceneryMaker:
        if (!step) StopAfter(" DottedLine(", Coord9(x1), ",  0,", Coord9(y1));
        out_.Line(" DottedLine(", Coord9(x1), ",  0,", Coord9(y1), ",", Coord9(x2), ",  0,",
                  Coord9(y2), ",", DotStepColumn(*step, job_.syntax), " ) ;", n);
        break;
      case OutputSyntax::BglComp:
        if (!step) StopAfter("  DotLine", Coord9(x1), "        0", Coord9(y1));
        out_.Line("  DotLine", Coord9(x1), "        0", Coord9(y1), Coord9(x2), "        0",
                  Coord9(y2), " ", DotStepColumn(*step, job_.syntax), " ;", n);
        break;
    }
  }

  // Writes the start of the line, keeps it, and ends the run.
  template <typename... Pieces>
  [[noreturn]] void StopAfter(const Pieces&... pieces) {
    (out_.Put(pieces), ...);
    // Has to come before DotCountError, which never comes back: the unfinished line is passed on
    // first, then the run ends.
    out_.Flush();
    DotCountError(job_.layerName);
  }

  // Writes all that stands before the strokes: the placing at the reference point, the rotation,
  // the time-of-day test, then colour and brightness. Colours and brightness go out as the job
  // gives them for SCASM and BglComp, while Scenery Maker gets them converted.
  void WriteHeader() override {
    // The taxiway dotted lines draw in a colour of their own.
    const bool fixed = !job_.fixedColour.empty();
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line("Area( b ", job_.refPoint, " 255 )");
        out_.Line("  LayerCall(  :Taglayer   ", job_.layerNumber, "  )");
        out_.Line("  Jump( : )");
        out_.Line();
        out_.Line(":Taglayer");
        out_.Line("  RefPoint( 7  :TagPoly ", job_.scale, "  ", job_.refPoint, " E= ", job_.height,
                  " V1= 10000 )");
        // This ends with the label of the routine that the rotated call enters, so the time test,
        // the colour and the brightness have to follow it to be part of that routine.
        WriteRotatedCall(out_, job_.rotation);
        out_.Line("  IfVarAnd( :DayTime  028C  0001  )");
        out_.Line("  Jump( :TagEnd )");
        out_.Line();
        out_.Line(":DayTime");
        // The two forms differ in their blanks as well as in the colour, so folding them into one
        // would change the output text.
        if (fixed) out_.Line("  LineColor( ", job_.fixedColour, " F0 )");
        if (!fixed) out_.Line("  LineColor( ", job_.colour, "  F0  )");
        if (job_.brightnessGiven) out_.Line("  BrightNess( ", job_.brightness, " )");
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("Area (", job_.refPoint, ", 35000,tlobjlab_1)");
        // The layer number is joined to a fixed 0x0 as text, without conversion: 8 is written as
        // 0x08 and 12 as 0x012.
        out_.Line("  Priority(tlprio_1, 0x0", job_.layerNumber, ")");
        out_.Line("  Goto(tlobjlab_1)");
        out_.Line("tlprio_1:");
        out_.Line("ReferencePoint (", job_.refPoint, ",tlinelab_1, 0.5 mt, ", job_.height, " mt)");
        // The rotation names the label taxilines written below; the Return keeps the outer routine
        // from running on into it.
        out_.Line("  Rotate( taxilines, 0, 0, ", job_.rotation, "d )");
        out_.Line("  Return");
        out_.Line();
        out_.Line("taxilines:");
        out_.Line("GoIfOut (tlinelab_1, Day_Time, 2, 4)");
        out_.Line();
        if (job_.brightnessGiven) out_.Line("  Intensity( ", BrightnessText(job_), " )");
        if (fixed) out_.Line("  LineColour ( ", scenery::ColourCode(job_.fixedColour), " )");
        if (!fixed) out_.Line("  LineColour ( ", scenery::ColourCode(job_.colour), ")");
        break;
      case OutputSyntax::BglComp:
        WriteBglCompHeaderStart();
        out_.Line("  JumpOnVarNot 028C 0006 :TagEnd");
        if (fixed) out_.Line("  LineColor ", job_.fixedColour, " F0 ");
        if (!fixed) out_.Line("  LineColor ", job_.colour, "  F0");
        if (job_.brightnessGiven) out_.Line("  Brightness ", job_.brightness);
        out_.Line();
        break;
    }
  }
};

}  // namespace

// Serves both the taxiway and the night lines: the section title, the colours, the brightness and
// the dot count that tell them apart all come in with the job.
void EmitDottedLines(const LayerJob& job) {
  scenery::OutputFile& out = *job.outFile;
  out.Line();
  out.Line(job.sectionTitle);
  out.Line();
  DottedLineBlock(job).Run();
}

}  // namespace runvane
