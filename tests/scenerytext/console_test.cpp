// The console on redirected streams: plain text, no escape sequences.
#include "console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace console = scenery::console;

// Captures the standard streams and compares what the console wrote to them, so it runs in its
// redirected mode, where colour changes and screen clearing leave no bytes. The tests cover plain
// lines, the split between stdout and stderr, the escaping of unprintable characters and the
// colour the console remembers. Each one flushes the console before it collects the captured
// stdout.
TEST(Console, ColoursAndClearScreenWriteNothingWhenRedirected) {
  testing::internal::CaptureStdout();
  console::SetTextColour(scenery::kYellow);
  console::ClearScreen();
  console::SetTextColour(scenery::kWhite);
  console::Flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Console, LinesArePlainText) {
  testing::internal::CaptureStdout();
  console::ClearScreen();
  console::SetTextColour(scenery::kYellow);
  console::Write("Processed:");
  console::SetTextColour(scenery::kWhite);
  console::Write("      3");
  console::SetTextColour(scenery::kYellow);
  console::WriteLine(" lines");
  console::WriteLine();
  console::Flush();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  // rfind with position 0 can match only at the start, so this also shows that ClearScreen and the
  // colour changes put nothing before the text.
  EXPECT_EQ(out.rfind("Processed:      3 lines", 0), 0u) << out;
  EXPECT_NE(out.find("lines"), std::string::npos);
}

// Each stream is searched for the other's text too, so a line sent to both would fail.
TEST(Console, ErrorLinesGoToStderr) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  console::SetTextColour(scenery::kLightRed);
  console::WriteLine("normal");
  console::WriteErrorLine("Runtime error 101: disk write error writing out.scm");
  console::Flush();
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(err.find("Runtime error 101: disk write error writing out.scm"), std::string::npos);
  EXPECT_EQ(err.find("normal"), std::string::npos);
  EXPECT_NE(out.find("normal"), std::string::npos);
  EXPECT_EQ(out.find("Runtime error"), std::string::npos);
  EXPECT_EQ(err.find('\x1b'), std::string::npos);
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

// A name from outside cannot steer the terminal or forge a line on either
// stream; the programs' own texts are written as they are.
TEST(Console, OutsideTextShowsInItsPrintableForm) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  console::Write("Layer ");
  // The literal is split because a hex escape takes every hex digit after it: the 2 of "2J" would
  // otherwise join \x9B. The bytes C2 9B are the UTF-8 form of the control character U+009B.
  console::WriteLine(
      "A\x1b]0;title\a\r\nWarning: forged\xC2\x9B"
      "2J");
  // The degree sign is printable, so its two bytes pass through unchanged.
  console::WriteLine("Rotation 0\xC2\xB0");
  console::WriteErrorLine(
      "Fatal Error - Unable to open input file a\xE2\x80\xAE"
      "fxd.exe\xFF");
  console::Flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Layer A\\U+001B]0;title\\U+0007\\U+000D\\U+000AWarning: forged\\U+009B2J\n"
            "Rotation 0\xC2\xB0\n");
  // U+202E, which reverses the direction of text, is shown by its code point, while the lone byte
  // FF is not valid UTF-8 and is shown as a byte, \xFF.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Fatal Error - Unable to open input file a\\U+202Efxd.exe\\xFF\n");
}

TEST(Console, ColourStaysUntilChanged) {
  console::SetTextColour(scenery::kLightGreen);
  EXPECT_EQ(console::CurrentTextColour(), scenery::kLightGreen);
  testing::internal::CaptureStdout();
  console::WriteLine("x");
  console::Flush();
  // Called only to end the capture; the text is not needed.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(console::CurrentTextColour(), scenery::kLightGreen);
  console::SetTextColour(scenery::kLightGrey);
  EXPECT_EQ(console::CurrentTextColour(), scenery::kLightGrey);
}

}  // namespace
