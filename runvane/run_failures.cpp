// The run-time error reports of the failures no message names.
#include "run_failures.h"

#include <string>
#include <string_view>

#include "drawing_layout.h"
#include "file_errors.h"
#include "message_text.h"
#include "run_time_error.h"
#include "text_helpers.h"

namespace runvane {

namespace {

[[noreturn]] void ReportCoordinateError(const scenery::CoordinateError& error) {
  const std::string place = scenery::MessageText(
      error.fileName, " at line ", scenery::WideIntToText(error.lineNumber), ": ", error.text);
  if (error.kind == scenery::CoordinateError::Kind::InvalidNumber) {
    // An entity name where a number belongs: the entities have more groups
    // than the fixed layout.
    scenery::RunTimeError(
        scenery::kInvalidNumericFormat, scenery::MessageText("invalid numeric format in ", place),
        scenery::BeginsWithEntityName(error.text) ? scenery::kConvertAdvice : std::string_view());
  }
  scenery::RunTimeError(scenery::kInvalidFloatingPointOperation,
                        scenery::MessageText("invalid floating point operation in ", place));
}

}  // namespace

void RunWithRunTimeErrors(const std::function<void()>& run) {
  try {
    scenery::RunWithFileErrors(run);
  } catch (const scenery::CoordinateError& error) {
    ReportCoordinateError(error);
  }
}

}  // namespace runvane
