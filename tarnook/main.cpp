// tarnook: converts the area polygons of a drawing into an Airport input file.
#include "airport_run.h"
#include "platform.h"
#include "run_time_error.h"

int main(int argc, char** argv) {
  scenery::IgnoreWriteSignals();
  int exitCode = 0;
  scenery::RunWithFileErrors([&] { exitCode = tarnook::RunTarnook(argc, argv); });
  return exitCode;
}
