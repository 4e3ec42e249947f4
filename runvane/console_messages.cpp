// runvane's own console texts: the title, the usage text, the memory line and
// the fatal-error line that ends a run.
#include "console_messages.h"

#include <cstdlib>

#include "console.h"
#include "framing.h"
#include "platform.h"
#include "signal_switch.h"
#include "text_helpers.h"

namespace runvane {

namespace console = scenery::console;

void ShowTitle() {
  console::SetTextColour(scenery::kWhite);
  console::WriteLine(scenery::CentreText(scenery::kBannerTitle, 80));
  console::SetTextColour(scenery::kLightGrey);
}

namespace {

[[noreturn]] void WriteUsageText(bool withBatchLine) {
  console::WriteLine(scenery::Concat("RUNVANE version ", kVersionText));
  console::WriteLine("DXF to SCASM/SM/Airport interface");
  console::WriteLine();
  console::WriteLine("Usage: RUNVANE CfgFile");
  if (withBatchLine) {
    console::WriteLine(scenery::Concat("       RUNVANE ", scenery::kNoSignalSwitch, " CfgFile   ",
                                       scenery::kNoSignalUsageNote));
  }
  console::WriteLine("Ex: RUNVANE DUMMY.CFG");
  console::WriteLine();
  console::WriteLine("For further informations about CFG files, please R.T.F.M. :-))");
  console::Flush();
  std::exit(0);
}

}  // namespace

void ShowUsage() {
  WriteUsageText(false);
}

void ShowHelp() {
  WriteUsageText(true);
}

void ShowVersion() {
  console::WriteLine(scenery::kBannerTitle);
  console::Flush();
  std::exit(0);
}

void ReportHeap() {
  console::SetTextColour(scenery::kLightGreen);
  console::Write("Available heap : ");
  console::SetTextColour(scenery::kWhite);
  // The figure may pass the 32-bit range on a large machine.
  console::Write(scenery::WideIntToText(scenery::AvailableMemoryKb()));
  console::SetTextColour(scenery::kLightGreen);
  console::WriteLine(" Kbytes");
}

void FatalError(const scenery::ShortText& message) {
  console::ClearScreen();
  console::SetTextColour(scenery::kLightRed);
  scenery::SignalTone(218, 200);
  scenery::EndSignalTones();
  console::WriteErrorLine(scenery::Concat("Fatal Error - ", message));
  console::Flush();
  // A failed run must not look like a success; std::exit flushes the open
  // output file, so what was written so far stays on disk.
  std::exit(1);
}

}  // namespace runvane
