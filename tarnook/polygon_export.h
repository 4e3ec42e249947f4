// ExportPolygons: the polylines of one feature group written into the Airport
// file as numbered polygons with their layer number and texture or colour.
#pragma once

#include <cstdint>
#include <string_view>

#include "drawing_entities.h"
#include "dxf_reader.h"
#include "output_file.h"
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

inline constexpr std::uint16_t kLastPolygonNumber = 99;

// Writes every polyline of `layerKey`, replayed from the run's one read of the
// drawing, or read again from the drawing's first line (fatal error 006 when
// it cannot be reopened). A texture that is present, even empty, is written
// in place of the colour.
void ExportPolygons(AirportExport& run, bool texturePresent, std::string_view texture,
                    std::string_view layerKey, std::string_view colour,
                    std::string_view layerNumber);

}  // namespace tarnook
