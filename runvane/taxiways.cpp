// Taxiways: every selected stroke becomes a taxiway move to its start point,
// carrying the configured width, and a taxiway line to its end point.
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

// Holds only the padded width; job, output and stroke count belong to the base class, which calls
// WriteHeader before the first WriteStroke.
class TaxiwayBlock final : public StrokeBlock {
 public:
  // Both labels are written out again in the Scenery Maker header, so they must be changed
  // together.
  explicit TaxiwayBlock(const LayerJob& job)
      : StrokeBlock(job, "twlab_D", "twobjlab_D"), width6_(scenery::PadLeft(job.width, 6)) {}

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
        // Colour and brightness are set once here and serve the whole block, since WriteStroke
        // writes neither.
        out_.Line("  LineColor( ", job_.colour, " F0 )");
        if (job_.brightnessGiven) out_.Line("  BrightNess( ", job_.brightness, " )");
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("Area (", job_.refPoint, ", 65000,twobjlab_D)");
        // twprio_D is defined a few lines further down, but twobjlab_D only by the closing, so the
        // Goto skips everything up to the end of the block.
        out_.Line("  Priority(twprio_D, 0x10)");
        out_.Line("  Goto(twobjlab_D)");
        out_.Line("twprio_D:");
        out_.Line("ReferencePoint (", job_.refPoint, ",twlab_D, 0.5, ", job_.height, " mt)");
        out_.Line("  Rotate( taxiways, 0, 0, ", job_.rotation, "d )");
        out_.Line("  Return");
        out_.Line();
        out_.Line("taxiways:");
        out_.Line();
        // Here the configured colour goes to the surface and the line colour is fixed; the SCASM
        // and BglComp headers use the same setting as the line colour.
        out_.Line("  SurfaceColour (", scenery::ColourCode(job_.colour), ")");
        out_.Line("  LineColour ( NightBlue )");
        if (job_.brightnessGiven) out_.Line("  Intensity( ", BrightnessText(job_), " )");
        break;
      case OutputSyntax::BglComp:
        // Writes everything down to the :d2 label, so the colour and the strokes that follow
        // belong to the part RotatedCall names.
        WriteBglCompHeaderStart();
        out_.Line("  LineColor ", job_.colour, "  F0");
        if (job_.brightnessGiven) out_.Line("  Brightness ", job_.brightness);
        out_.Line();
        break;
    }
  }

  void WriteStroke(double x1, double y1, double x2, double y2,
                   const scenery::NumberColumn& n) override {
    // The end point's x column spans width and x of the move, so both x
    // values stand right-aligned in one column.
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line("  TaxiMoveTo(", width6_, Coord10(x1), "         0", Coord10(y1), " )");
        out_.Line("  TaxiLineTo(", Coord16(x2), "         0", Coord10(y2), " ) ;", n);
        out_.Line();
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("    TaxiWayMoveTo( ", width6_, ", ", Coord10(x1), ",       0,", Coord10(y1),
                  " )");
        out_.Line("    TaxiWayLineTo(    ", Coord15(x2), ",       0,", Coord10(y2), " ) ;", n);
        out_.Line();
        break;
      case OutputSyntax::BglComp:
        // The width stands last in this syntax, so x2 needs no extra room to line up with x1.
        out_.Line("  TaxiMoveTo", Coord10(x1), "         0", Coord10(y1), width6_);
        out_.Line("  TaxiLineTo", Coord10(x2), "         0", Coord10(y2), "       ; ", n);
        out_.Line();
        break;
    }
  }

  // Made once per block, since the width is the same for all strokes; it relies on job.width being
  // filled before the block is built.
  const ShortText width6_;
};

}  // namespace

// The title goes straight to the job's output file, which must be set; Run then writes to the same
// file through the block's own reference.
void EmitTaxiways(const LayerJob& job) {
  scenery::OutputFile& out = *job.outFile;
  out.Line();
  out.Line(job.sectionTitle);
  TaxiwayBlock(job).Run();
}

}  // namespace runvane
