// The example configuration on the demo drawing, against the Airport file
// worked out by hand from the drawing's vertices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;

TEST(DemoGolden, ExampleConfigurationGivesTheExpectedAirportFile) {
  // The configuration names its files relative to a folder next to examples/.
  ScratchDir dir;
  std::filesystem::copy(EXAMPLES_DIR, dir.path() / "examples");
  std::filesystem::create_directory(dir.path() / "out");
  auto run = testing_support::RunProgram(TARNOOK_BINARY, {"../examples/airport.cfg"},
                                         (dir.path() / "out").string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Working...\nDone!\n");
  EXPECT_EQ(run.err, "");
  std::string written = ReadBytes((dir.path() / "out" / "demo.apt").string());
  EXPECT_EQ(testing_support::MaskBannerDate(written),
            ReadBytes(std::string(FIXTURES_DIR) + "/tarnook/demo.apt"));
}

}  // namespace
