// Whole runs of tarnook in which the Airport file names a file the run reads,
// the configuration or the drawing, under any name that leads to it: fatal
// error 005 before the file is opened, and both files stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "airport_test_support.h"
#include "path_forms.h"

namespace {

using path_forms::PathForm;
using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::Lines;
using testing_support::ReadBytes;
using testing_support::RunResult;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// The name is an owned string because AllGuardCases joins it from two parts; the two pointers
// refer to string literals, so copies of a case stay valid.
struct GuardCase {
  std::string name;
  const char* protectedFile;
  const char* reason;  // the second line of the fatal error
  PathForm form;
  friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

// Pairs each of the two protected files with every entry of kPathForms. The prefix keeps test
// names unique, as GoogleTest requires: the same form gives one name starting with Cfg and another
// starting with Drawing.
std::vector<GuardCase> AllGuardCases() {
  std::vector<GuardCase> cases;
  const struct {
    const char* prefix;
    const char* file;
    const char* reason;
  } kProtected[] = {
      {"Cfg", "airport.cfg",
       "AIRPORTOUT leads to the CFG file itself, which the run reads and never replaces.\n"},
      {"Drawing", "drawing.dxf",
       "AIRPORTOUT leads to the drawing that INPUT names, which the run reads and never "
       "replaces.\n"},
  };
  for (const auto& [prefix, file, reason] : kProtected) {
    for (const auto& [formName, form] : path_forms::kPathForms) {
      cases.push_back(GuardCase{std::string(prefix) + formName, file, reason, form});
    }
  }
  return cases;
}

class AirportReadFileGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(AirportReadFileGuard, Is005AndLeavesBothFilesAlone) {
  const GuardCase& c = GetParam();
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "work");
  const std::filesystem::path work = dir.path() / "work";
  const std::string drawing = DxfDrawing(DxfPolyline("4", {{"1", "2"}}));
  WriteBytes((work / "drawing.dxf").string(), drawing);
  // The configuration's text must hold the name that NameFor returns, so the file is first created
  // empty: both protected files then exist when NameFor is called, and the real text follows once
  // the name is known.
  WriteBytes((work / "airport.cfg").string(), "");
  const std::string outputName = path_forms::NameFor(work, c.protectedFile, c.form);
  // All three groups get a colour, so that no warning about a missing one joins the error text,
  // which is compared whole below.
  const std::string cfg = Lines({"INPUT drawing.dxf", "AIRPORTOUT " + outputName, "APRCOLOR 2",
                                 "APR2COLOR 3", "SURCOLOR 10"});
  WriteBytes((work / "airport.cfg").string(), cfg);

  RunResult run =
      testing_support::RunProgramWithTimeout(TARNOOK_BINARY, {"airport.cfg"}, work.string(), 60);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 8);
  // The message quotes the name as AIRPORTOUT spells it, not the file it leads to. The reason
  // brings its own line end.
  EXPECT_EQ(run.err,
            "Fatal Error (005): Unable to open Output File " + outputName + "\n" + c.reason);
  // Opening either file for writing would already empty it, so the full contents are compared, not
  // just the files' presence.
  EXPECT_EQ(ReadBytes((work / "airport.cfg").string()), cfg);
  EXPECT_EQ(ReadBytes((work / "drawing.dxf").string()), drawing);
}

INSTANTIATE_TEST_SUITE_P(ReadFiles, AirportReadFileGuard, ::testing::ValuesIn(AllGuardCases()),
                         [](const ::testing::TestParamInfo<GuardCase>& param) {
                           return param.param.name;
                         });

}  // namespace
