// Roads: every selected stroke becomes a road move and a road line with the
// configured width and colour, textured when a road texture is configured.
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

class RoadWriter final : public scenery::SegmentSink {
 public:
  explicit RoadWriter(const LayerJob& job)
      : job_(job), out_(*job.outFile), width6_(scenery::PadLeft(job.width, 6)) {}

  std::uint64_t Segments() const { return segment_; }

  void OnSegment(double x1, double y1, double x2, double y2) override {
    if (segment_ == 0) WriteHeader();
    ++segment_;
    const ShortText n = CountText(segment_);
    // Only the first road of a block names the texture; the others repeat it.
    const bool first = segment_ == 1;
    const bool textured = job_.textureGiven;
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        if (textured) {
          out_.Line("  SurfaceColor( 0E  F0 )");
          if (first) out_.Line("  BitMap( ", job_.texture, " 0 0 0 0 )");
          if (!first) out_.Line("  RepeatBitMap( 0 0 0 )");
          out_.Line("  TaxiMoveTo(", width6_, X10(x1), "         0", X10(y1), " )");
          out_.Line("  TaxiLineTo(", X16(x2), "         0", X10(y2), " ) ;", n);
        }
        out_.Line();
        out_.Line("  SurfaceColor( ", job_.colour, " F0  )");
        out_.Line("  RoadMoveTo(", width6_, X10(x1), "         0", X10(y1), " )");
        out_.Line("  RoadLineTo(", X16(x2), "         0", X10(y2), " ) ;", n);
        out_.Line();
        break;
      case OutputSyntax::SceneryMaker:
        if (textured && first) out_.Line("  Texture( ", scenery::TextureArgs(job_.texture), " )");
        if (textured && !first) out_.Line("  RepeatBitMap");
        if (textured) out_.Line("  TextureSmoothOn");
        out_.Line("  SurfaceColour (", scenery::ColourCode(job_.colour), ")");
        out_.Line("    RoadMoveTo( ", job_.width, ", ", X10(x1), ",  0,", X10(y1), " )");
        out_.Line("    RoadLineTo(    ", X15(x2), ",  0,", X10(y2), " ) ;", n);
        if (textured) out_.Line("  TextureSmoothOff");
        out_.Line();
        break;
      case OutputSyntax::BglComp:
        // BglComp has no repeated form of the bitmap statement.
        if (textured) {
          out_.Line("  SurfaceColor 0E  F0 ");
          out_.Line("  Bitmap ", job_.texture, " 0 0 0 ");
          out_.Line("  TaxiMoveTo", X10(x1), "         0", X10(y1), width6_);
          out_.Line("  TaxiLineTo", X10(x2), "         0", X10(y2), "       ; ", n);
        }
        out_.Line();
        out_.Line("  SurfaceColor ", job_.colour, " F0");
        out_.Line("  RoadMoveTo", X10(x1), "         0", X10(y1), width6_);
        out_.Line("  RoadLineTo", X10(x2), "         0", X10(y2), "        ; ", n);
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
        out_.Line("rdlab_D:");
        out_.Line("  Return");
        out_.Line("rdobjlab_D:");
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
        out_.Line("Area( b ", job_.refPoint, " 126 )");
        out_.Line("  LayerCall( :TagLayer 8 )");
        out_.Line("  Jump( : )");
        out_.Line();
        out_.Line(":TagLayer");
        out_.Line("  RefPoint( 7 :TagPoly ", job_.scale, " ", job_.refPoint, " V1= 0 )");
        out_.Line("  Monitor3d( :TagPoly   -32767   32767       0   27780  -32767   32767  )");
        WriteRotatedCall(out_, job_.rotation);
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("Area (", job_.refPoint, ", 65000,rdobjlab_D)");
        out_.Line("  Priority(rdprio_D, 0x11 )");
        out_.Line("  Goto(rdobjlab_D)");
        out_.Line("rdprio_D:");
        out_.Line("ReferencePoint (", job_.refPoint, ",rdlab_D, 0.5, ", job_.height, " mt)");
        out_.Line("  Rotate( roads, 0, 0, ", job_.rotation, "d )");
        out_.Line("  Return");
        out_.Line();
        out_.Line("roads:");
        out_.Line();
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

void EmitRoads(const LayerJob& job) {
  scenery::OutputFile& out = *job.outFile;
  out.Line();
  out.Line(";-----------[ ROADS ]-------------------------------------------------------");
  RewindDrawing(job);
  RoadWriter writer(job);
  scenery::ScanLineEntities(*job.dxfFile, job.layerKey, writer);
  writer.WriteClosing();
  ReportProcessed(writer.Segments(), " road(s)");
}

}  // namespace runvane
