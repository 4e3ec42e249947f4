// tarnook: converts the area polygons of a drawing into an Airport input file.
#include "airport_run.h"
#include "file_errors.h"
#include "platform.h"
#include "run_time_error.h"
#include "short_text.h"

int main(int argc, char** argv) {
  scenery::IgnoreBrokenPipe();
  try {
    return tarnook::RunTarnook(argc, argv);
  } catch (const scenery::FileReadError& failure) {
    scenery::RunTimeError(scenery::kDiskReadError,
                          scenery::Concat("disk read error reading ", failure.fileName));
  } catch (const scenery::FileWriteError& failure) {
    scenery::RunTimeError(scenery::kDiskWriteError,
                          scenery::Concat("disk write error writing ", failure.fileName));
  }
}
