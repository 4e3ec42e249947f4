// Names and values from the CFG file and the drawing reach the console in
// their printable form, in every message that quotes them; the fixed texts
// stay as they are.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runvane_run.h"

namespace runvane_test {
namespace {

const std::string kOneOutput = Lines({"OUTPUT out.sca"});

struct OutsideTextCase {
  const char* name;
  std::string cfgName;  // the command line's argument
  std::string cfg;      // written as the CFG file unless empty
  std::string drawingName;
  std::string drawing;
  int exitCode;
  std::string err;
  friend void PrintTo(const OutsideTextCase& c, std::ostream* os) { *os << c.name; }
};

class OutsideTextTest : public ::testing::TestWithParam<OutsideTextCase> {};

TEST_P(OutsideTextTest, ReachesTheConsoleInItsPrintableForm) {
  const OutsideTextCase& c = GetParam();
  ScratchDir dir;
  if (!c.cfg.empty()) WriteBytes(dir.File(c.cfgName), c.cfg);
  if (!c.drawingName.empty()) WriteBytes(dir.File(c.drawingName), c.drawing);
  RunResult run = RunProgram(RUNVANE_BINARY, {c.cfgName}, dir.path().string());
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.err, c.err);
  EXPECT_TRUE(run.out.find('\x1b') == std::string::npos) << run.out;
}

std::vector<OutsideTextCase> Cases() {
  std::vector<OutsideTextCase> cases = {
      // A terminal title and a screen clear in the drawing's name.
      {"InputName", "run.cfg",
       "INPUT a\x1b]0;owned\a\x1b[2J.dxf\r\n" + kOneOutput + ReferenceKeywords() +
           DefaultedKeywords(),
       "", "", 1,
       "Fatal Error - Unable to open input file a\\U+001B]0;owned\\U+0007\\U+001B[2J.dxf\n"},
      // A C1 control in UTF-8 and a right-to-left override.
      {"OutputName", "run.cfg",
       CompleteCfg(Lines({"OUTPUT nodir/\xC2\x9B"
                          "2Jout\xE2\x80\xAE"
                          "acs.sca"})),
       "drawing.dxf", UnselectedDrawing(), 1,
       "Fatal Error - Unable to write SCASM output file nodir/\\U+009B2Jout\\U+202Eacs.sca\n"},
      // The unreadable number as the drawing writes it, up to its first
      // character of code 32 or below.
      {"NumberText", "run.cfg", CompleteCfg(kOneOutput), "drawing.dxf",
       DxfDrawing(DxfLine("4",
                          "12\x7f\xC2\x9B"
                          "5\xE2\x81\xA7\x9b\x1b[31m",
                          "2", "3", "4")),
       106,
       "Runtime error 106: invalid numeric format in drawing.dxf at line 12: "
       "12\\U+007F\\U+009B5\\U+2067\\x9B\n"},
  };
#ifndef _WIN32  // file names with control characters and bytes that are not UTF-8
  cases.insert(
      cases.end(),
      {// A raw C1 byte and bytes that are not UTF-8 in the command line's name.
       {"CfgName",
        "x\x9b"
        "2J\xff.cfg",
        "", "", "", 1, "Fatal Error - Unable to open configuration File x\\x9B2J\\xFF.cfg\n"},
       {"CfgNameWithoutInput", "x\x1b[31m.cfg", kOneOutput, "", "", 1,
        "Fatal Error - Input File is not specified in CFG File x\\U+001B[31m.cfg\n"},
       // The layout warning names the drawing.
       {"LayoutWarningName", "run.cfg",
        "INPUT dr\x1b[8mawing.dxf\r\n" + kOneOutput + ReferenceKeywords() + DefaultedKeywords(),
        "dr\x1b[8mawing.dxf",
        Lines({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  0",
               "ENDSEC"}) +
            UnselectedDrawing(),
        0,
        "Warning: dr\\U+001B[8mawing.dxf is a DXF of version AC1015; only R12 drawings "
        "in the fixed layout are read. Convert it with prepdxf first.\n"}});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Messages, OutsideTextTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace runvane_test
