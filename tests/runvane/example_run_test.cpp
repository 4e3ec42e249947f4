// The whole run on the example airfield: the three output files and the
// console, compared with the expected files of the fixture folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runvane_run.h"

namespace {

using namespace runvane_test;

std::string ExpectedFile(const std::string& name) {
  return ReadBytes(std::string(FIXTURES_DIR) + "/example/" + name);
}

// Compares line by line first, so that a failure names the first line that differs.
void ExpectSameLines(const std::string& actual, const std::string& expected) {
  std::size_t a = 0, e = 0;
  int lineNumber = 1;
  while (a < actual.size() && e < expected.size()) {
    std::size_t aEnd = actual.find("\r\n", a);
    std::size_t eEnd = expected.find("\r\n", e);
    if (actual.substr(a, aEnd - a) != expected.substr(e, eEnd - e)) {
      ADD_FAILURE() << "line " << lineNumber << ": \"" << actual.substr(a, aEnd - a)
                    << "\" instead of \"" << expected.substr(e, eEnd - e) << "\"";
      return;
    }
    if (aEnd == std::string::npos || eEnd == std::string::npos) break;
    a = aEnd + 2;
    e = eEnd + 2;
    ++lineNumber;
  }
  EXPECT_EQ(actual, expected);
}

TEST(ExampleRunTest, WritesTheThreeExpectedFiles) {
  ScratchDir dir;
  std::filesystem::copy(EXAMPLES_DIR, dir.path() / "examples");
  std::filesystem::create_directory(dir.path() / "out");
  RunResult run = RunProgram(RUNVANE_BINARY, {"../examples/demo.cfg"}, dir.File("out"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  for (const char* name : {"demo.sca", "demo.sm", "demo.bgc"}) {
    SCOPED_TRACE(name);
    ExpectSameLines(MaskBannerDate(ReadBytes(dir.File(std::string("out/") + name))),
                    ExpectedFile(name));
  }

  // The layer order of the BglComp pass puts the second aprons first and the taxiways last.
  const std::string scasmLayers = ConsoleLines({
      "Processed:      2 apron type polygon(s)",
      "Processed:      1 aprons 2 type polygon(s)",
      "Processed:      2 surfaces type polygon(s)",
      "Processed:      3 taxiline(s)",
      "Processed:      2 night dotted line(s)",
      "Processed:      3 line(s)",
      "Processed:      3 taxyway(s)",
      "Processed:      2 road(s)",
  });
  EXPECT_EQ(MaskConsole(run.out),
            ConsoleLines({TitleLine(), "Exclude: FALSE", "Available heap : <kb> Kbytes",
                          "Processing Scasm...."}) +
                scasmLayers + ConsoleLines({"Processing Scenery Maker...."}) + scasmLayers +
                ConsoleLines({
                    "Processing BglComp....",
                    "Processed:      1 aprons 2 type polygon(s)",
                    "Processed:      2 apron type polygon(s)",
                    "Processed:      2 surfaces type polygon(s)",
                    "Processed:      3 taxiline(s)",
                    "Processed:      2 night dotted line(s)",
                    "Processed:      3 line(s)",
                    "Processed:      2 road(s)",
                    "Processed:      3 taxyway(s)",
                    "Done!",
                    "Elapsed: <s> seconds",
                }));
}

// TLDOTS -1 in a whole run: exit code 200, the run-time error line, and the
// SCASM file ends with the first taxi line as far as its start point.
TEST(ExampleRunTest, DotCountOfMinusOneEndsTheRunWithCode200) {
  ScratchDir dir;
  std::string drawing =
      DxfDrawing(DxfLine("4", "1", "2", "3", "4") + DxfLine("5", "-200", "180.4", "600", "180"));
  RunResult run = RunWithCfg(dir, CompleteCfg("OUTPUT out.sca\r\n", "TLDOTS -1\r\n"), drawing);
  EXPECT_EQ(run.exitCode, 200);
  EXPECT_EQ(run.err.rfind("Runtime error 200", 0), 0u) << run.err;
  EXPECT_EQ(run.err, "Runtime error 200: division by zero: the dot count of TAXILINES is -1\n");
  const std::string written = ReadBytes(dir.File("out.sca"));
  const std::string ending = Lines({
      ";-----------[ TAXIWAYS DOTTED LINES ]--------------------------"
      "-------------",
      "",
      "Area( b 45:30:15 9:12:5 255 )",
  });
  EXPECT_NE(written.find(ending), std::string::npos);
  const std::string tail = "  LineColor( 11 F0 )\r\n  DotLine(     -200        0      180";
  ASSERT_GE(written.size(), tail.size());
  EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
  EXPECT_EQ(written.find("inf"), std::string::npos);
  EXPECT_EQ(written.find("nan"), std::string::npos);
}

}  // namespace
