// IN for a stage that reads it (the conversion, both listings): checked,
// opened with the allowed drivers, its facts gathered (a DXF text passed over
// once), and GDAL's messages collected while it is read. Each way reading IN
// fails is reported here, in one wording.
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <string>

#include "input/dxf_facts.h"
#include "input/gdal_session.h"

namespace prepdxf {

struct InputDrawing {
  InputDrawing() { messages.PassOver(&facts.splines); }
  InputDrawing(const InputDrawing&) = delete;
  InputDrawing& operator=(const InputDrawing&) = delete;

  std::string path;  // IN, as given
  // Entities once every block is inserted; past this the reading stops.
  std::uint64_t maxEntities = 0;
  // From before the opening to after the dataset is closed.
  GdalMessages messages;
  DxfFacts facts;
  GDALDatasetUniquePtr dataset;
};

// kExitOk with `input` open, else the exit code after saying why IN cannot
// be opened.
int OpenInput(const std::string& path, std::uint64_t maxEntities, InputDrawing& input);
// IN closed and opened once more, for GDAL options that take effect only
// when a drawing is opened; kExitOk, else the exit code after saying why.
int ReopenInput(InputDrawing& input);

// When GDAL's map reader gave up on IN's node ids: IN opened again with the
// plain index of nodes, said on the console, and true; else false.
bool ReopenForNodeIds(InputDrawing& input, int& code);

// kExitOk when GDAL read IN without a failure, else the exit code after
// reporting the first.
int ReadingOutcome(const InputDrawing& input);
// The exit code of a reading stopped by the entity limit, after saying so.
int EntityLimitReached(const InputDrawing& input);

}  // namespace prepdxf
