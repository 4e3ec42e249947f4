// File names used whole: a configuration file named by more than 255
// characters is read, and named whole in the messages.
#include <gtest/gtest.h>

#include <string>

#include "airport_test_support.h"
#include "path_forms.h"

namespace {

using tarnook_test::AirportCfg;
using tarnook_test::MaskedAirportFile;
using tarnook_test::MaskedBanner;
using tarnook_test::PolygonBlock;
using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::Lines;
using testing_support::RunProgram;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

const std::string kColours = Lines({"APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"});
const std::string kDrawing = DxfDrawing(DxfPolyline("4", {{"1", "2"}, {"3", "4"}}));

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
