// File names used whole: a configuration file named by more than 255
// characters is read, and an INPUT or AIRPORTOUT name whose line was cut at
// 255 characters, or that holds a NUL, ends the run with that file's fatal
// error and the reason before anything is written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "airport_test_support.h"
#include "path_forms.h"

namespace {

using path_forms::DeepName;
using tarnook_test::AirportCfg;
using tarnook_test::MaskedAirportFile;
using tarnook_test::MaskedBanner;
using tarnook_test::PolygonBlock;
using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::FolderNames;
using testing_support::Lines;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

const std::string kColours = Lines({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});
const std::string kDrawing = DxfDrawing(DxfPolyline("4", {{"1", "2"}, {"3", "4"}}));

struct NameCase {
  const char* name;
  const char* keyword;
  std::size_t skip;  // characters taken from the line's start with the keyword
  const char* file;  // the file the configuration names in every other run
  const char* fatal;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

const NameCase kNameCases[] = {
    {"Input", "INPUT", 5, "drawing.dxf", "Fatal Error (004): Unable to open Input File "},
    {"AirportOut", "AIRPORTOUT", 11, "out.apt", "Fatal Error (005): Unable to open Output File "},
};

class AirportUnusableName : public ::testing::TestWithParam<NameCase> {
 protected:
  void ExpectRefused(const std::string& line, const std::string& value, std::string_view reason) {
    ScratchDir dir;
    const std::string cfg = AirportCfg({kColours, line});
    WriteBytes(dir.File("airport.cfg"), cfg);
    WriteBytes(dir.File("drawing.dxf"), kDrawing);
    const std::vector<std::string> before = FolderNames(dir.path());
    auto run = RunProgram(TARNOOK_BINARY, {"airport.cfg"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 8);
    EXPECT_EQ(run.err, GetParam().fatal + value + "\n" + std::string(reason) + "\n");
    EXPECT_EQ(FolderNames(dir.path()), before);
    EXPECT_EQ(ReadBytes(dir.File("drawing.dxf")), kDrawing);
  }
};

TEST_P(AirportUnusableName, CutLineIsRefused) {
  const NameCase& c = GetParam();
  const std::string line = std::string(c.keyword) + " " + DeepName(c.file);
  ASSERT_GT(line.size(), 255u);
  std::string value = line.substr(c.skip, 255 - c.skip);
  if (value.front() == ' ') value.erase(0, 1);
  ExpectRefused(line, value, path_forms::kCutNameReason);
}

// The system would take the name only up to its NUL: the file the
// configuration names everywhere else.
TEST_P(AirportUnusableName, NameHoldingANulIsRefused) {
  const NameCase& c = GetParam();
  const std::string name = std::string(c.file) + std::string(1, '\0') + ".bak";
  // The console shows the NUL in its printable form.
  ExpectRefused(std::string(c.keyword) + " " + name, std::string(c.file) + "\\U+0000.bak",
                path_forms::kNulNameReason);
}

INSTANTIATE_TEST_SUITE_P(AirportFileNames, AirportUnusableName, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& param) {
                           return param.param.name;
                         });

#ifndef _WIN32  // Windows takes longer paths only in its own prefixed form
TEST(AirportLongCfgName, IsReadAndNamedWhole) {
  const std::string cfgName = path_forms::LongNameFor("airport.cfg");
  {
    ScratchDir dir;
    WriteBytes(dir.File("airport.cfg"), AirportCfg({kColours}));
    WriteBytes(dir.File("drawing.dxf"), kDrawing);
    auto run = RunProgram(TARNOOK_BINARY, {cfgName}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(MaskedAirportFile(dir),
              MaskedBanner() + PolygonBlock(1, "6", "-Couleur = 2", {{1, 2}, {3, 4}}));
  }
  {
    ScratchDir dir;
    auto run = RunProgram(TARNOOK_BINARY, {cfgName}, dir.path().string());
    EXPECT_EQ(run.exitCode, 8);
    EXPECT_EQ(run.err, "Fatal Error (001): Unable to open configuration File " + cfgName + "\n");
  }
}
#endif

}  // namespace
