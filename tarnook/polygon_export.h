// ExportPolygons: the polylines of one feature group written into the Airport
// file as numbered polygons with their layer number and texture or colour.
#pragma once

#include <cstdint>
#include <string_view>

#include "drawing_entities.h"
#include "dxf_reader.h"
#include "output_file.h"
#include "polygon_writer.h"
#include "short_text.h"

namespace tarnook {

// What the three group exports of one run share: the open files and the
// polygon number, which runs on from one group into the next.
struct AirportExport {
  scenery::DxfReader& dxf;
  scenery::OutputFile& airport;
  scenery::ShortText inputName;  // for the message when the drawing cannot be reread
  std::uint16_t polygonNumber = 1;
  // The run's one read of the drawing, which every group replays; without
  // it each group reads the drawing again from its first line.
  scenery::DrawingEntities* entities = nullptr;
};

// The selected polylines of a group numbered from `first` (from 0) and
// before `end`: a span other than the whole group only for a group that
// replays from the run's one read.
struct PolylineSpan {
  std::uint64_t first = 0;
  std::uint64_t end = scenery::kEveryPolyline;
};

// Writes every polyline of `layerKey` (of the span), replayed from the run's
// one read of the drawing, or read again from the drawing's first line
// (fatal error 006 when it cannot be reopened).
void ExportPolygons(AirportExport& run, const PolygonStyle& style, std::string_view layerKey,
                    PolylineSpan span = {});
inline void ExportPolygons(AirportExport& run, bool texturePresent, std::string_view texture,
                           std::string_view layerKey, std::string_view colour,
                           std::string_view layerNumber) {
  ExportPolygons(run, PolygonStyle{texturePresent, texture, colour, layerNumber}, layerKey);
}

}  // namespace tarnook
