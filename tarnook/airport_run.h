// The run of tarnook from the command line to the completion signal.
#pragma once

namespace tarnook {

// Returns the exit code of a complete run; failures end the run inside.
int RunTarnook(int argc, char** argv);

}  // namespace tarnook
