// Roads: every selected stroke becomes a road move and a road line with the
// configured width and colour, textured when a road texture is configured.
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

// Sets the surface colour with each stroke instead of once in the header, because in SCASM and
// BglComp a textured stroke changes it to 0E before the plain road is written.
class RoadBlock final : public StrokeBlock {
 public:
  // The width is padded once here for the SCASM and BglComp strokes. Both labels must match the
  // literals in the Scenery Maker header.
  explicit RoadBlock(const LayerJob& job)
      : StrokeBlock(job, "rdlab_D", "rdobjlab_D"), width6_(scenery::PadLeft(job.width, 6)) {}

 private:
  // OnSegment counts a stroke before it calls this, so the first road sees Strokes() equal to 1,
  // not 0.
  void WriteStroke(double x1, double y1, double x2, double y2,
                   const scenery::NumberColumn& n) override {
    // Only the first road of a block names the texture; the others repeat it.
    const bool first = Strokes() == 1;
    const bool textured = job_.textureGiven;
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        // With a texture the same stroke goes out twice, first as a textured taxiway strip and
        // then as a plain road in the configured colour; without one only the road is written.
        if (textured) {
          out_.Line("  SurfaceColor( 0E  F0 )");
          if (first) out_.Line("  BitMap( ", job_.texture, " 0 0 0 0 )");
          if (!first) out_.Line("  RepeatBitMap( 0 0 0 )");
          out_.Line("  TaxiMoveTo(", width6_, Coord10(x1), "         0", Coord10(y1), " )");
          // x2 takes the room that the width and x1 have in the move, 6 + 10 = 16 characters, so
          // both x values end in the same column.
          out_.Line("  TaxiLineTo(", Coord16(x2), "         0", Coord10(y2), " ) ;", n);
        }
        out_.Line();
        out_.Line("  SurfaceColor( ", job_.colour, " F0  )");
        out_.Line("  RoadMoveTo(", width6_, Coord10(x1), "         0", Coord10(y1), " )");
        out_.Line("  RoadLineTo(", Coord16(x2), "         0", Coord10(y2), " ) ;", n);
        out_.Line();
        break;
      case OutputSyntax::SceneryMaker:
        if (textured && first) out_.Line("  Texture( ", TextureArgs(job_.texture), " )");
        if (textured && !first) out_.Line("  RepeatBitMap");
        // Smoothing is switched on here and off again after the line statement, so the two tests
        // of `textured` must stay in step.
        if (textured) out_.Line("  TextureSmoothOn");
        out_.Line("  SurfaceColour (", scenery::ColourCode(job_.colour), ")");
        // The width goes out unpadded here, so the x values end in one column only when it has six
        // characters: 16 + 6 + 2 + 10 = 34 in the move, 19 + 15 = 34 in the line.
        out_.Line("    RoadMoveTo( ", job_.width, ", ", Coord10(x1), ",  0,", Coord10(y1), " )");
        out_.Line("    RoadLineTo(    ", Coord15(x2), ",  0,", Coord10(y2), " ) ;", n);
        if (textured) out_.Line("  TextureSmoothOff");
        out_.Line();
        break;
      case OutputSyntax::BglComp:
        // BglComp has no repeated form of the bitmap statement.
        if (textured) {
          out_.Line("  SurfaceColor 0E  F0 ");
          out_.Line("  Bitmap ", job_.texture, " 0 0 0 ");
          // BglComp takes the width last, so x1 and x2 start at the same place and need no wider
          // column.
          out_.Line("  TaxiMoveTo", Coord10(x1), "         0", Coord10(y1), width6_);
          out_.Line("  TaxiLineTo", Coord10(x2), "         0", Coord10(y2), "       ; ", n);
        }
        out_.Line();
        out_.Line("  SurfaceColor ", job_.colour, " F0");
        out_.Line("  RoadMoveTo", Coord10(x1), "         0", Coord10(y1), width6_);
        out_.Line("  RoadLineTo", Coord10(x2), "         0", Coord10(y2), "        ; ", n);
        out_.Line();
        break;
    }
  }

  void WriteHeader() override {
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
        // Area and Goto name rdobjlab_D, which the closing defines after the last road; rdlab_D
        // stands just before it.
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
        WriteBglCompHeaderStart();
        out_.Line();
        break;
    }
  }

  const ShortText width6_;
};

}  // namespace

// Needs job.outFile set. The block keeps a reference to the job, not a copy, and lives only for
// this one Run.
void EmitRoads(const LayerJob& job) {
  scenery::OutputFile& out = *job.outFile;
  out.Line();
  out.Line(job.sectionTitle);
  RoadBlock(job).Run();
}

}  // namespace runvane
