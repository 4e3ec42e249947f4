// Fuzz target: the bytes as a drawing. Both scans for the keys "4", "1" and
// a key taken from the drawing's first line must keep the order of their
// events and give exactly the events, the coordinate errors and the line
// counts of the plain reference; the line reader must read the lines the
// plain splitter reads, however its calls are mixed; one read of the drawing
// for all the requests of both programs must give each request what its own
// scan gives, and jobs that take only whole numbers the same rounded, read
// alone and split in two halves read side by side; the look at the
// drawing's layout ends and names only an entity it judges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "drawing_input.h"
#include "drawing_layout.h"
#include "dxf_reader.h"
#include "mem_file.h"
#include "plain_scan.h"
#include "scan_compare.h"
#include "single_read_compare.h"
#include "whole_number_compare.h"

namespace {

void Check(const std::string& problem) {
  if (problem.empty()) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", problem.c_str());
  std::abort();
}

fuzzing::MemFile* drawing = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceStdout();
  drawing = new fuzzing::MemFile("drawing.dxf");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string shaped = fuzzing::DrawingFromInput(data, size);
  drawing->Fill(shaped);
  const std::string_view bytes = shaped;

  std::string_view firstLine;
  fuzzing::PlainLines(bytes).Read(firstLine);
  const std::string ownKey(fuzzing::PlainTrim(firstLine));

  scenery::DxfReader reader;
  if (!reader.Open(drawing->Path())) Check("the drawing cannot be opened");
  for (std::string_view key :
       {std::string_view("4"), std::string_view("1"), std::string_view(ownKey)}) {
    Check(fuzzing::CompareScan(reader, bytes, fuzzing::Scan::Polylines, key));
    Check(fuzzing::CompareScan(reader, bytes, fuzzing::Scan::Lines, key));
  }
  Check(fuzzing::CompareLineReader(drawing->Path(), bytes));

  // One read for the requests of both programs and the drawing's own key,
  // with small chunks so that streams reach the scratch file.
  std::vector<scenery::EntityRequest> requests = fuzzing::TranslatorRequests();
  for (auto kind : {scenery::EntityKind::Polyline, scenery::EntityKind::Line}) {
    scenery::EntityRequest own;
    own.kind = kind;
    own.layerKey = std::string_view(ownKey);
    requests.push_back(own);
  }
  Check(fuzzing::CompareSingleRead(reader, bytes, requests, drawing->Path(), 2056));
  Check(fuzzing::CompareWholeNumbers(reader, requests, drawing->Path(), 2056));
  // The same read split in two halves however small the drawing: a second
  // thread reads on from the middle.
  const scenery::SplitOptions split{0, 2};
  Check(fuzzing::CompareSingleRead(reader, bytes, requests, drawing->Path(), 2056, split));
  Check(fuzzing::CompareWholeNumbers(reader, requests, drawing->Path(), 2056, split));

  const scenery::DrawingLayout layout = scenery::InspectDrawingLayout(drawing->Path());
  const std::string_view entity = layout.entity.view();
  if (layout.kind == scenery::DrawingKind::EntityOutsideLayout && entity != "LINE" &&
      entity != "VERTEX" && entity != "LWPOLYLINE") {
    Check("the layout check names an entity it does not judge");
  }
  return 0;
}
