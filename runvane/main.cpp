// runvane: turns a DXF airport drawing and a CFG file into SCASM, Scenery
// Maker and BglComp source text. Failures no message names end as run-time errors.
#include <cstdint>
#include <string_view>

#include "console_messages.h"
#include "drawing_layout.h"
#include "driver.h"
#include "file_errors.h"
#include "platform.h"
#include "run_time_error.h"
#include "short_text.h"
#include "text_helpers.h"
#include "time_stamp.h"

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

int main(int argc, char** argv) {
  std::int32_t startStamp = runvane::CurrentTimeStamp();
  scenery::IgnoreBrokenPipe();
  if (argc < 2) runvane::ShowUsage();
  // Asking for help or the version reads no CFG; any other argument names one.
  std::string_view argument = argv[1];
  if (argument == "--help" || argument == "-h") runvane::ShowUsage();
  if (argument == "--version") runvane::ShowVersion();
  try {
    runvane::RunTranslator(argv[1], startStamp);
  } catch (const scenery::FileReadError& error) {
    scenery::RunTimeError(scenery::kDiskReadError,
                          Concat("disk read error reading ", error.fileName));
  } catch (const scenery::FileWriteError& error) {
    scenery::RunTimeError(scenery::kDiskWriteError,
                          Concat("disk write error writing ", error.fileName));
  } catch (const scenery::CoordinateError& error) {
    ReportCoordinateError(error);
  }
  return 0;
}
