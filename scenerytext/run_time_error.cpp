/*
 * Ends the run with a numbered message on stderr, and turns the two file exceptions that leave a
 * callback into such an end; other exceptions pass through.
 */
#include "run_time_error.h"

#include <cstdlib>

#include "console.h"
#include "file_errors.h"
#include "message_text.h"
#include "text_helpers.h"

namespace scenery {

void RunTimeError(int code, std::string_view description, std::string_view advice) {
  console::WriteErrorLine(MessageText("Runtime error ", IntToText(code), ": ", description));
  if (!advice.empty()) console::WriteErrorLine(advice);
  // exit() flushes every open output file, so what was written stays.
  std::exit(code);
}

void RunWithFileErrors(const std::function<void()>& run) {
  try {
    run();
  } catch (const FileReadError& error) {
    // The locals of `run` are already destroyed here; exit() destroys none of the callers'.
    RunTimeError(kDiskReadError, MessageText("disk read error reading ", error.fileName));
  } catch (const FileWriteError& error) {
    RunTimeError(kDiskWriteError, MessageText("disk write error writing ", error.fileName));
  }
}

}  // namespace scenery
