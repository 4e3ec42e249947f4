/*
 * Opens IN into an InputDrawing and turns its failures into a console line and an exit code.
 * OpenInput makes the checked opening; if that fails with no refusal, ReopenForNodeIds may try
 * once more with the plain node index. GDAL's messages gather in the same struct throughout, and
 * ReadingOutcome judges the finished reading by them, so it belongs after the dataset is closed.
 */
#include "input/input_drawing.h"

#include <string_view>

#include "base/console_report.h"
#include "base/exit_codes.h"
#include "input/checked_open.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

// "cannot read drawing IN: why", or without the reason when none is known.
int CannotRead(const InputDrawing& input, std::string_view reason) {
  return ReportFailure(kExitUnreadableInput, "cannot read drawing ", input.path,
                       reason.empty() ? "" : ": ", reason);
}

// Why IN could not be opened: the refusal when there is one, else what GDAL
// said of it.
int Unopened(const InputDrawing& input, const std::string& refusal) {
  if (!refusal.empty()) return CannotRead(input, refusal);
  return CannotRead(input, input.messages.Failed() ? std::string_view(input.messages.FirstFailure())
                                                   : std::string_view());
}

}  // namespace

int OpenInput(const std::string& path, std::uint64_t maxEntities, InputDrawing& input) {
  // Set before the opening, since the failure reports name the path from here.
  input.path = path;
  input.maxEntities = maxEntities;
  std::string refusal;
  input.dataset = OpenCheckedDrawing(path, maxEntities, refusal, input.facts);
  int code = kExitOk;
  // The code returned may still be a failure: it is the outcome of the second opening, already
  // reported.
  if (input.dataset == nullptr && refusal.empty() && ReopenForNodeIds(input, code)) return code;
  return input.dataset != nullptr ? kExitOk : Unopened(input, refusal);
}

bool ReopenForNodeIds(InputDrawing& input, int& code) {
  if (!input.messages.NodeIndexFailed()) return false;
  ReportLine("Note: ", input.path,
             " numbers its nodes as the fast index cannot (negative ids, as an editor gives "
             "the nodes it adds, or ids out of order): read again with the plain index, "
             "more slowly");
  // Without this the first attempt's failure would stay, and ReadingOutcome would fail a drawing
  // that the second attempt read well.
  input.messages.Clear();
  UsePlainNodeIndex();
  code = ReopenInput(input);
  return true;
}

int ReopenInput(InputDrawing& input) {
  // Closes the old dataset first; assignment alone would open the new one while the old was still
  // open.
  input.dataset.reset();
  input.dataset = ReopenCheckedDrawing(input.path);
  return input.dataset != nullptr ? kExitOk : Unopened(input, "");
}

int ReadingOutcome(const InputDrawing& input) {
  return input.messages.Failed() ? CannotRead(input, input.messages.FirstFailure()) : kExitOk;
}

int EntityLimitReached(const InputDrawing& input) {
  return ReportFailure(kExitUnreadableInput, "drawing ", input.path, " gives more than ",
                       scenery::WideIntToText(input.maxEntities),
                       " entities (--max-entities N sets the limit)");
}

}  // namespace prepdxf
