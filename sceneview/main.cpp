// sceneview: an SVG picture of what runvane (or, with --airport, tarnook)
// exports for a CFG file, to be looked at before the scenery is compiled.
#include <string>
#include <string_view>

#include "airport_files.h"
#include "airport_messages.h"
#include "airport_picture.h"
#include "console.h"
#include "console_messages.h"
#include "message_text.h"
#include "picture_output.h"
#include "platform.h"
#include "run_failures.h"
#include "runvane_picture.h"

namespace {

namespace console = scenery::console;

constexpr int kUsageExitCode = 2;
constexpr std::string_view kTitle =
    "Sceneview - SVG picture of what Runvane/Tarnook export version 1.5b";

int ShowUsage() {
  console::WriteLine("sceneview: a picture of what runvane exports, before it is compiled");
  console::WriteLine();
  console::WriteLine("Usage: sceneview CFGFILE OUT.svg");
  console::WriteLine("       sceneview --airport CFGFILE OUT.svg   (a tarnook CFG file)");
  console::Flush();
  return kUsageExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe on the console or a file size limit is a write error with
  // its own message, not an end by a signal.
  scenery::IgnoreWriteSignals();
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    ShowUsage();
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    console::WriteLine(kTitle);
    console::Flush();
    return 0;
  }
  const bool airport = argc > 1 && std::string_view(argv[1]) == "--airport";
  const int first = airport ? 2 : 1;
  if (argc != first + 2) return ShowUsage();
  const std::string_view cfgFileName = argv[first];
  const std::string_view pictureName = argv[first + 1];
  // A picture that could not replace its place whole (a folder, a pipe, a
  // device) is refused before anything is read, with the fatal error of a
  // picture that cannot be written.
  if (std::string problem; !sceneview::ClaimPicture(pictureName, problem)) {
    if (airport) {
      tarnook::AirportFatalError(
          "005", scenery::MessageText(tarnook::kCannotOpenOutput, pictureName), problem);
    }
    runvane::FatalError(scenery::MessageText("Unable to write picture file ", pictureName),
                        problem);
  }
  runvane::RunWithRunTimeErrors([&] {
    if (airport) {
      sceneview::DrawAirportPicture(cfgFileName, pictureName);
    } else {
      sceneview::DrawRunvanePicture(cfgFileName, pictureName);
    }
  });
  return 0;
}
