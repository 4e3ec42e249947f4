// The frame of every output file (banner, header and footer copies, trailer)
// and the completion signal both programs end with.
#include "framing.h"

#include "console.h"
#include "file_identity.h"
#include "line_reader.h"
#include "signal_switch.h"
#include "text_helpers.h"

namespace scenery {

namespace {

constexpr std::string_view kRuleLine =
    ";-----------------------------------------------------------------------------";
constexpr std::string_view kHeaderSeparator =
    ";-----------[ HEADER FILE ]-------------------------------------------------";
constexpr std::string_view kFooterSeparator =
    ";-----------[ FOOTER FILE ]-------------------------------------------------";
constexpr std::string_view kTrailerLine = "; ****** [ EOF - Happy landings! ] ****** ";

}  // namespace

void WriteBanner(OutputFile& out) {
  WriteBanner(out, CurrentCivilTime());
}

void WriteBanner(OutputFile& out, const CivilTime& now) {
  out.Line(kRuleLine);
  out.Line(";", CentreText(kBannerTitle, 78));
  out.Line(";", CentreText(Concat(DateText(now), " at ", TimeText(now)), 78));
  out.Line(kRuleLine);
  out.Line();
}

void InsertTextFile(OutputFile& out, std::string_view kindWord, std::string_view fileName,
                    InsertedFile which, FailureRoutine fail) {
  bool header = which == InsertedFile::Header;
  out.Line();
  out.Line(header ? kHeaderSeparator : kFooterSeparator);
  LineReader source;
  // A header or footer named like the output did not exist when the output
  // was created: copying the output into itself would never end.
  if (IsSameFile(fileName, out.Name()) || !source.Open(fileName)) {
    fail(Concat("Unable to open ", kindWord, header ? " Header File " : " Footer File "));
    return;
  }
  // Closing and reopening for appending keeps what was written if the copy fails.
  if (!out.ReopenForAppend()) {
    fail(Concat(header ? "Unable to write Header to " : "Unable to write Footer to ", kindWord,
                " Output File "));
    return;
  }
  std::string_view line;
  while (source.ReadLine(line)) out.Line(line);
  out.Line();
  // Closing a file opened for reading reports nothing that could fail here.
  source.Close();
}

void WriteTrailer(OutputFile& out, std::string_view kindWord, std::string_view outputName,
                  FailureRoutine fail) {
  out.Line(kTrailerLine);
  if (!out.Close()) fail(Concat("Unable to close ", kindWord, " output file ", outputName));
}

void CompletionSignal() {
  SignalTone(700, 200);
  SignalTone(1400, 200);
  EndSignalTones();
  console::SetTextColour(kLightGrey);
  console::WriteLine("Done!");
}

}  // namespace scenery
