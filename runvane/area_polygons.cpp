// Aprons, second aprons and surfaces: every selected polyline becomes one
// filled polygon with its own reference point, in the syntax of the pass.
#include "colour_code.h"
#include "emitter_common.h"
#include "emitter_text.h"
#include "emitters.h"
#include "scenery_maker_values.h"
#include "text_helpers.h"

namespace runvane {

namespace {

using scenery::ShortText;

// Writes each polyline while it is being read, without storing its points. The first vertex brings
// out the header, every vertex its own line, and the end of the polyline the closing part. What
// the closing part needs is the vertex count and, for SceneryMaker, the number text of the
// polygon.
class AreaPolygonWriter final : public scenery::PolylineSink {
 public:
  // Keeps references to the job and its output file, so both must outlive the writer.
  explicit AreaPolygonWriter(const LayerJob& job) : job_(job), out_(*job.outFile) {}

  std::uint64_t Polygons() const { return polygon_; }

  // Forgets the vertices of the polyline before, which makes the next vertex a first one again.
  void OnPolylineBegin() override { vertexCount_ = 0; }

  void OnVertex(double x, double y) override {
    OnWholeVertex(scenery::RoundCoordinate(x), scenery::RoundCoordinate(y));
  }

  void OnWholeVertex(std::int32_t x, std::int32_t y) override {
    // The header waits for the first vertex, so that a polyline cut off by
    // the end of the drawing before any vertex leaves no empty polygon.
    if (vertexCount_ == 0) {
      ++polygon_;
      // Set before the header is written, because the SceneryMaker labels in the header and in the
      // closing part are built from this same text.
      n_ = CountText(polygon_);
      WriteHeader();
    }
    // Raised before the vertex is written, so vertices are numbered from 1, as the MoveToPt and
    // DrawToPt commands count them.
    ++vertexCount_;
    WriteVertex(x, y);
  }

  void OnPolylineEnd() override {
    // A polyline without vertices got no header and is not in the polygon count, so it gets no
    // closing part either.
    if (vertexCount_ > 0) WriteClosing();
  }

 private:
  void WriteHeader() {
    out_.Line("; >>>>>>>>>>>>>>>>>>>>>>>> ", scenery::Count(polygon_, 6));
    // Scasm and BglComp list the points first and draw by point number in WriteClosing.
    // SceneryMaker draws as the vertices arrive, so its colour, texture and brightness must
    // already stand in the header. A change to one syntax has to keep its header, vertex and
    // closing parts matched.
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line("Area( b ", job_.refPoint, " 255 )");
        out_.Line("  LayerCall(  :Taglayer   ", job_.layerNumber, "  )");
        out_.Line("  Jump( : )");
        out_.Line();
        out_.Line(":Taglayer");
        out_.Line("  RefPoint( 7  :TagPoly ", job_.scale, "  ", job_.refPoint, " E= ", job_.height,
                  " V1= 0 )");
        WriteRotatedCall(out_, job_.rotation);
        // Opens the point list that starts at number 1; the bracket is closed by the first line of
        // WriteClosing.
        out_.Line("  Points( 1");
        break;
      case OutputSyntax::SceneryMaker:
        out_.Line("Area (", job_.refPoint, ", 20000,Aobjlab_", n_, ")");
        out_.Line("  Priority(APprio_", n_, ", 0x0", job_.layerNumber, ")");
        // Jumps over the routines below to a label that WriteClosing writes. APolylab_, named in
        // the ReferencePoint line, is written there too, and the number in the names keeps the
        // labels of different polygons apart.
        out_.Line("  Goto (Aobjlab_", n_, ")");
        out_.Line();
        out_.Line("APprio_", n_, ":");
        out_.Line("  ReferencePoint ( ", job_.refPoint, ", APolylab_", n_, ", ", job_.scale, ", ",
                  job_.height, " mt )");
        out_.Line("  Rotate(aprpoly_", n_, ", 0, 0, ", job_.rotation, "d )");
        out_.Line("  Return");
        out_.Line();
        out_.Line("aprpoly_", n_, ":");
        out_.Line();
        out_.Line("SurfaceColour (", scenery::ColourCode(job_.colour), ")");
        if (job_.textureGiven) out_.Line("Texture ( ", TextureArgs(job_.texture), " )");
        if (job_.textureGiven) out_.Line("TextureSmoothOn");
        if (job_.brightnessGiven) out_.Line("  Intensity( ", BrightnessText(job_), " )");
        out_.Line("  Concave");
        out_.Line("  StartSurface");
        break;
      case OutputSyntax::BglComp:
        out_.Line("FarJump0B ", job_.refPoint, " FF :TagEnd");
        out_.Line("RefPoint77 ", job_.refPoint, " ", job_.height, " ", job_.scale, " :TagPoly");
        out_.Line("RotatedCall 0 0 ", job_.rotation, " :d2");
        out_.Line();
        out_.Line(":TagPoly");
        out_.Line("  Return");
        out_.Line();
        out_.Line(":d2");
        out_.Line("  Points 1");
        break;
    }
  }

  void WriteVertex(std::int32_t x, std::int32_t y) {
    const scenery::NumberColumn v = CountNumber(vertexCount_);
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line(Coord10(x), "          0", Coord10(y), "  ; ", v);
        break;
      case OutputSyntax::SceneryMaker:
        // The first vertex only sets the starting point; the later ones draw a line from the
        // vertex before.
        if (vertexCount_ == 1) {
          out_.Line("    MoveTo (", Coord10(x), ",  0, ", Coord10(y), " )");
        } else {
          out_.Line("    LineTo (", Coord10(x), ",  0, ", Coord10(y), " ); ", v);
        }
        break;
      case OutputSyntax::BglComp:
        out_.Line(Coord10(x), "          0", Coord10(y), "  ; ", v);
        break;
    }
  }

  void WriteClosing() {
    switch (job_.syntax) {
      case OutputSyntax::Scasm:
        out_.Line("        )");
        out_.Line();
        out_.Line("  SurfaceColor( ", job_.colour, " F0  )");
        if (job_.textureGiven) out_.Line("  BitMap( ", job_.texture, " 0 0 0 0 )");
        // Depends on the same flag as the Smoothing( 0 ) below, so a polygon that turns smoothing
        // on also turns it off.
        if (job_.textureGiven) out_.Line("  Smoothing( 1 )");
        if (job_.brightnessGiven) out_.Line("  BrightNess( ", job_.brightness, " )");
        out_.Line("  ConcavePoly");
        out_.Line("  StartSurface");
        out_.Line("    MoveToPt( 1 )");
        // The list grows with the polygon and may outrun a short text, so it
        // is written number by number.
        out_.Write("    DrawToPt( ");
        // Starts at 2 because MoveToPt has already gone to point 1. Four vertices give the numbers
        // 2, 3 and 4; a single vertex leaves the list empty.
        for (std::uint64_t k = 2; k <= vertexCount_; ++k) {
          out_.Put(CountNumber(k));
          out_.Write(" ");
        }
        out_.Line(" )");
        out_.Line("  EndSurface");
        if (job_.textureGiven) out_.Line("  Smoothing( 0 )");
        out_.Line();
        out_.Line("Return");
        out_.Line("EndA");
        out_.Line();
        break;
      case OutputSyntax::SceneryMaker:
        // Undoes the TextureSmoothOn of the header, under the same condition.
        if (job_.textureGiven) out_.Line("  TextureSmoothOff");
        out_.Line("  EndSurface");
        out_.Line();
        out_.Line("APolylab_", n_, ":");
        out_.Line("  Return");
        out_.Line("Aobjlab_", n_, ":");
        out_.Line();
        break;
      case OutputSyntax::BglComp:
        // Ends the point list that the header opened with Points 1.
        out_.Line("        /");
        out_.Line();
        out_.Line("  SurfaceColor ", job_.colour, " F0  ");
        if (job_.textureGiven) out_.Line("  Bitmap ", job_.texture, " 0 0 0 ");
        if (job_.textureGiven) out_.Line("  Binary 81 00 01 00");
        if (job_.brightnessGiven) out_.Line("  Brightness ", job_.brightness);
        out_.Line("  ConcavePoly");
        out_.Line("  Surface");
        out_.Line("    MoveToPt 1 ");
        // The same run from 2 to the last vertex as for Scasm, but with a command line for every
        // point.
        for (std::uint64_t k = 2; k <= vertexCount_; ++k)
          out_.Line("    DrawToPt ", CountNumber(k));
        out_.Line("  EndSurface");
        if (job_.textureGiven) out_.Line("  Binary 81 00 00 00");
        out_.Line();
        out_.Line(":TagEnd");
        out_.Line();
        break;
    }
  }

  const LayerJob& job_;
  scenery::OutputFile& out_;
  std::uint64_t polygon_ = 0;
  std::uint64_t vertexCount_ = 0;
  ShortText n_;
};

}  // namespace

// The output file must be open already. The section title is written even when no polyline
// follows, and the report then gives a count of zero. ReadPolylines drives the writer through its
// callbacks, so the count is complete only after it returns.
void EmitAreaPolygons(const LayerJob& job) {
  scenery::OutputFile& out = *job.outFile;
  out.Line();
  out.Line(job.sectionTitle);
  out.Line();
  AreaPolygonWriter writer(job);
  ReadPolylines(job, writer);
  ReportProcessed(writer.Polygons(), job.reportWords);
}

}  // namespace runvane
