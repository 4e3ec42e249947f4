// LayerJob: everything an emitter needs for one feature layer in one pass;
// emitters read nothing else of the configuration.
#pragma once

#include <cstdint>

#include "coordinate_range.h"
#include "drawing_entities.h"
#include "dxf_reader.h"
#include "output_file.h"
#include "output_syntax.h"
#include "short_text.h"

namespace runvane {

using scenery::ShortText;

struct LayerJob {
  OutputSyntax syntax = OutputSyntax::Scasm;
  scenery::OutputFile* outFile = nullptr;
  scenery::DxfReader* dxfFile = nullptr;
  // The run's one read of the drawing, which every job of the run replays;
  // without it the job reads the drawing again from its first line.
  scenery::DrawingEntities* entities = nullptr;
  ShortText inputFileName;  // only for the message when the drawing cannot be reread
  ShortText layerName;
  ShortText layerKey;
  ShortText layerNumber;
  // The block's title line and the words of its "Processed:" line.
  ShortText sectionTitle;
  ShortText reportWords;
  // The coordinates the block's narrowest column holds; the drawing's reader
  // refuses any other before the block uses it.
  scenery::CoordinateRange coordinates = scenery::kWholeRange;
  // What the block writes of each coordinate: the value, or its whole number.
  scenery::CoordinateUse coordinateUse = scenery::CoordinateUse::Value;
  ShortText fixedColour;  // the layer's own line colour, used instead of `colour`
  ShortText refPoint;
  ShortText scale;
  ShortText height;
  ShortText rotation;
  ShortText colour;
  ShortText texture;
  bool textureGiven = false;
  ShortText brightness;
  bool brightnessGiven = false;
  ShortText dots;
  bool taxiDotsGiven = false;
  bool nightDotsGiven = false;
  // The number of dots `dots` and the two flags give, resolved once.
  std::int32_t dotCount = 0;
  ShortText width;
};

}  // namespace runvane
