#include "console.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform.h"
#include "printable_text.h"
#include "run_time_error.h"

namespace scenery::console {

namespace {

struct Stream {
  std::FILE* file;
  platform::ConsoleStream which;
  int terminal = -1;  // unknown until first use
  int shownColour = -1;

  bool IsTerminal() {
    if (terminal < 0) terminal = platform::ShowsAnsiSequences(which) ? 1 : 0;
    return terminal == 1;
  }
};

Stream out{stdout, platform::ConsoleStream::Output};
Stream err{stderr, platform::ConsoleStream::Error};
int currentColour = kLightGrey;
bool resetRegistered = false;
bool outputFailed = false;

// A console line that cannot be written (a full disk, a closed stream) ends
// the run like any other failed write, rather than letting it end in
// success with its report lost. Reported once: the report itself flushes.
void CheckOutput(bool written) {
  if (written || outputFailed) return;
  outputFailed = true;
  std::clearerr(stdout);
  RunTimeError(kDiskWriteError, "disk write error writing the console output");
}

void FlushOutput() {
  CheckOutput(std::fflush(stdout) == 0);
}

// The terminal gets its own colours back when the run ends.
void ResetTerminalColours() {
  Stream& stream = out.IsTerminal() ? out : err;
  std::fputs("\x1b[0m", stream.file);
  std::fflush(stream.file);
}

// The 16-colour text palette in its own order: blue before red.
int AnsiColour(int colour) {
  static const int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int base = kAnsiOrder[colour & 7];
  return (colour & 8) ? 90 + base : 30 + base;
}

void ShowColour(Stream& stream) {
  if (!stream.IsTerminal() || stream.shownColour == currentColour) return;
  if (!resetRegistered) {
    resetRegistered = true;
    std::atexit(ResetTerminalColours);
  }
  std::fprintf(stream.file, "\x1b[0;%dm", AnsiColour(currentColour));
  stream.shownColour = currentColour;
}

void Put(Stream& stream, std::string_view text) {
  ShowColour(stream);
  // Both streams usually share one terminal: a colour shown on one is not
  // what the other last showed.
  Stream& other = &stream == &out ? err : out;
  if (stream.IsTerminal()) other.shownColour = -1;
  // An empty view may carry a null pointer, which fwrite must not get.
  if (text.empty()) return;
  // Names and values from drawings, maps and CFG files reach the console in
  // their printable form; the programs' own texts are printable already.
  std::string shown;
  if (!IsPrintableText(text)) {
    shown = PrintableText(text);
    text = shown;
  }
  bool written = std::fwrite(text.data(), 1, text.size(), stream.file) == text.size();
  if (&stream == &out) CheckOutput(written);
}

}  // namespace

void ClearScreen() {
  if (out.IsTerminal()) CheckOutput(std::fputs("\x1b[2J\x1b[H", stdout) >= 0);
}

void SetTextColour(int colour) {
  currentColour = colour & 15;
}

int CurrentTextColour() {
  return currentColour;
}

void Write(std::string_view text) {
  Put(out, text);
}

void WriteLine(std::string_view text) {
  Put(out, text);
  // fwrite, not fputc: one C runtime of Windows writes a lone character
  // straight through, so that a failure would show before its time.
  CheckOutput(std::fwrite("\n", 1, 1, stdout) == 1);
}

void WriteError(std::string_view text) {
  FlushOutput();
  Put(err, text);
}

void WriteErrorLine(std::string_view text) {
  WriteError(text);
  std::fwrite("\n", 1, 1, stderr);
  std::fflush(stderr);
}

void Flush() {
  FlushOutput();
}

}  // namespace scenery::console
