// The run-time error reports of the failures no message names.
#include "run_failures.h"

#include <string_view>

#include "drawing_layout.h"
#include "file_errors.h"
#include "run_time_error.h"
#include "short_text.h"
#include "text_helpers.h"

namespace runvane {

namespace {

using scenery::Concat;

[[noreturn]] void ReportCoordinateError(const scenery::CoordinateError& error) {
  scenery::ShortText place = Concat(error.fileName, " at line ",
                                    scenery::WideIntToText(error.lineNumber), ": ", error.text);
  if (error.kind == scenery::CoordinateError::Kind::InvalidNumber) {
    // An entity name where a number belongs: the entities have more groups
    // than the fixed layout.
    scenery::RunTimeError(
        scenery::kInvalidNumericFormat, Concat("invalid numeric format in ", place),
        scenery::BeginsWithEntityName(error.text) ? scenery::kConvertAdvice : std::string_view());
  }
  scenery::RunTimeError(scenery::kInvalidFloatingPointOperation,
                        Concat("invalid floating point operation in ", place));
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
