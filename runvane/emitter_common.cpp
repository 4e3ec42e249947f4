// The steps every feature emitter shares.
#include "emitter_common.h"

#include "console.h"
#include "console_messages.h"
#include "emitter_text.h"
#include "message_text.h"

namespace runvane {

namespace console = scenery::console;

void RewindDrawing(const LayerJob& job) {
  if (!scenery::RewindDxf(*job.dxfFile)) {
    FatalError(scenery::MessageText("Unable to read from input file ", job.inputFileName));
  }
  // The limit belongs to the job and not to the drawing, so it is set anew after each rewind,
  // before a scan reads any coordinate.
  job.dxfFile->LimitCoordinates(job.coordinates);
}

void ReadPolylines(const LayerJob& job, scenery::PolylineSink& sink) {
  // A successful replay has to return at once, or the scan below would hand the sink the same
  // polylines again. Without stored entities, or when the replay declines, the drawing is read
  // from its start.
  if (job.entities != nullptr &&
      job.entities->ReplayPolylines(job.layerKey, job.coordinates, sink, job.coordinateUse)) {
    return;
  }
  RewindDrawing(job);
  scenery::ScanPolylines(*job.dxfFile, job.layerKey, sink);
}

void ReadSegments(const LayerJob& job, scenery::SegmentSink& sink) {
  if (job.entities != nullptr &&
      job.entities->ReplaySegments(job.layerKey, job.coordinates, sink, job.coordinateUse)) {
    return;
  }
  RewindDrawing(job);
  scenery::ScanLineEntities(*job.dxfFile, job.layerKey, sink);
}

// The last line opens the routine being called, so whatever the caller writes next is what gets
// rotated.
void WriteRotatedCall(scenery::OutputFile& out, std::string_view rotation) {
  out.Line("  RotatedCall( :d2 0 0 ", rotation, " )");
  out.Line();
  out.Line(":TagPoly");
  out.Line("  Return");
  out.Line();
  out.Line(":d2");
}

void ReportProcessed(std::uint64_t count, std::string_view featureWords) {
  console::SetTextColour(scenery::kYellow);
  console::Write("Processed:");
  console::SetTextColour(scenery::kWhite);
  console::Write(CountColumn(count, 7));
  console::SetTextColour(scenery::kYellow);
  // The words follow the count with nothing between them, so they have to bring their own leading
  // blank.
  console::Write(featureWords);
  console::WriteLine();
}

}  // namespace runvane
