// Taxiways: every selected stroke becomes a taxiway move to its start point,
// carrying the configured width, and a taxiway line to its end point.
#include "colour_code.h"
#include "emitter_common.h"
#include "emitter_text.h"
#include "emitters.h"
#include "text_helpers.h"

namespace runvane {

namespace {

using scenery::OutputSyntax;
using scenery::ShortText;

ShortText X10(double value) {
  return CoordinateText(value, 10);
}
ShortText X15(double value) {
  return CoordinateText(value, 15);
}
ShortText X16(double value) {
  return CoordinateText(value, 16);
}

class TaxiwayWriter final : public scenery::SegmentSink {
 public:
  explicit TaxiwayWriter(const LayerJob& job)
      : job_(job), out_(*job.outFile), width6_(scenery::PadLeft(job.width, 6)) {}

  std::uint64_t Segments() const { return segment_; }

  void OnSegment(double x1, double y1, double x2, double y2) override {
    if (segment_ == 0) WriteHeader();
    ++segment_;
    const ShortText n = CountText(segment_);
    // The end point's x column spans width and x of the move, so both x
    // values stand right-aligned in one column.
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line("  TaxiMoveTo(", width6_, X10(x1), "         0", X10(y1), " )");
        out_.Line("  TaxiLineTo(", X16(x2), "         0", X10(y2), " ) ;", n);
        out_.Line();
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("    TaxiWayMoveTo( ", width6_, ", ", X10(x1), ",       0,", X10(y1), " )");
        out_.Line("    TaxiWayLineTo(    ", X15(x2), ",       0,", X10(y2), " ) ;", n);
        out_.Line();
        break;
      case OutputSyntax::BglComp:
        out_.Line("  TaxiMoveTo", X10(x1), "         0", X10(y1), width6_);
        out_.Line("  TaxiLineTo", X10(x2), "         0", X10(y2), "       ; ", n);
        out_.Line();
        break;
    }
  }

  void WriteClosing() {
    if (segment_ == 0) return;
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
        out_.Line("twlab_D:");
        out_.Line("  Return");
        out_.Line("twobjlab_D:");
        out_.Line();
        break;
      case OutputSyntax::BglComp:
        out_.Line("  Return");
        out_.Line();
        out_.Line(":TagEnd");
        out_.Line();
        break;
    }
  }

 private:
  void WriteHeader() {
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line("Area( b ", job_.refPoint, " 255 )");
        out_.Line("  LayerCall(  :Taglayer   6  )");
        out_.Line("  Jump( : )");
        out_.Line();
        out_.Line(":Taglayer");
        out_.Line("  RefPoint( 7  :TagPoly ", job_.scale, "  ", job_.refPoint, " V1= 10000 )");
        WriteRotatedCall(out_, job_.rotation);
        out_.Line("  LineColor( ", job_.colour, " F0 )");
        if (job_.brightnessGiven) out_.Line("  BrightNess( ", job_.brightness, " )");
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("Area (", job_.refPoint, ", 65000,twobjlab_D)");
        out_.Line("  Priority(twprio_D, 0x10)");
        out_.Line("  Goto(twobjlab_D)");
        out_.Line("twprio_D:");
        out_.Line("ReferencePoint (", job_.refPoint, ",twlab_D, 0.5, ", job_.height, " mt)");
        out_.Line("  Rotate( taxiways, 0, 0, ", job_.rotation, "d )");
        out_.Line("  Return");
        out_.Line();
        out_.Line("taxiways:");
        out_.Line();
        out_.Line("  SurfaceColour (", scenery::ColourCode(job_.colour), ")");
        out_.Line("  LineColour ( NightBlue )");
        if (job_.brightnessGiven) {
          out_.Line("  Intensity( ", scenery::IntToText(scenery::BrightnessValue(job_.brightness)),
                    " )");
        }
        break;
      case OutputSyntax::BglComp:
        out_.Line("FarJump05 ", job_.refPoint, " 12 :TagEnd");
        out_.Line("RefPoint ", job_.refPoint, " ", job_.height, " ", job_.scale, " :TagPoly");
        out_.Line("RotatedCall 0 0 ", job_.rotation, " :d2");
        out_.Line();
        out_.Line(":TagPoly");
        out_.Line("  Return");
        out_.Line();
        out_.Line(":d2");
        out_.Line("  LineColor ", job_.colour, "  F0");
        if (job_.brightnessGiven) out_.Line("  Brightness ", job_.brightness);
        out_.Line();
        break;
    }
  }

  const LayerJob& job_;
  scenery::OutputFile& out_;
  const ShortText width6_;
  std::uint64_t segment_ = 0;
};

}  // namespace

void EmitTaxiways(const LayerJob& job) {
  scenery::OutputFile& out = *job.outFile;
  out.Line();
  out.Line(";-----------[ TAXIWAYS ]----------------------------------------------------");
  RewindDrawing(job);
  TaxiwayWriter writer(job);
  scenery::ScanLineEntities(*job.dxfFile, job.layerKey, writer);
  writer.WriteClosing();
  ReportProcessed(writer.Segments(), " taxyway(s)");
}

}  // namespace runvane
