// Exit codes and error lines, the layer listing, and a drawing already in the
// fixed layout coming out with the same entities.
#include <gtest/gtest.h>

#include <string>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

// Coordinates are written in several forms on purpose: with and without decimals, negative, and
// with an exponent as in "1E+02". The halves 30.5 and -41.5 show how ties are rounded.
const std::string kFixedLayout =
    DxfDrawing(DxfPolyline("4", {{"10.0", "20.0"}, {"30.5", "20.0"}, {"30.5", "-41.5"}}) +
               DxfLine("5", "1.5", "2.5", "3.5", "4.5") + DxfLine("1", "-100.25", "7", "100", "7") +
               DxfPolyline("2", {{"0", "0"}, {"5", "0"}, {"5", "5"}, {"0", "5"}}) +
               DxfLine("3", "1E+02", "0", "0", "0"));

TEST(Runs, FixedLayoutComesOutTheSame) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), kFixedLayout);
  // R12 names no unit, and coordinates this small would pass for degrees.
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--units", "metres"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Nothing in the drawing lies on "7", so for that key both sides are empty, and an entity that
  // strayed onto it would show up.
  for (const char* key : {"1", "2", "3", "4", "5", "7"}) {
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), key), ReadBack(dir.File("in.dxf"), key)) << key;
  }
  // The loop only compares two readings with each other. This fixes one of them to actual numbers,
  // with both ties going to the even neighbour: 30.5 to 30 and -41.5 to -42.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"),
            (LayerContent{{{{10, 20}, {30, 20}, {30, -42}}}, {}}));
}

TEST(Runs, ListLayersCountsByKindAndWritesNothing) {
  ScratchDir dir;
  // The POINT has to lie inside the ENTITIES section, so the layout's ending is cut off and ENDSEC
  // and EOF are written again after it.
  WriteBytes(dir.File("in.dxf"),
             kFixedLayout.substr(0, kFixedLayout.size() - 22) +
                 Lines({"  0", "POINT", "  8", "LINES", " 10", "1", " 20", "1"}) +
                 Lines({"  0", "ENDSEC", "  0", "EOF"}));
  RunResult run = RunPrepdxf({"in.dxf", "--list-layers"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Layers are listed in the order in which the drawing first uses them, not by name. LINES gets
  // an underscore in front because a name starting with LINE cannot be read back as a layer key,
  // as KeyStartsWithLine in the option tests shows.
  EXPECT_EQ(run.out, Lines({"Layers of in.dxf: 6", "Layer 4: 1 areas", "Layer 5: 1 open lines",
                            "Layer 1: 1 open lines", "Layer 2: 1 areas", "Layer 3: 1 open lines",
                            "Layer LINES (written as _LINES): 1 points"},
                           "\n"));
  // One entry is in.dxf itself, so the listing has created no file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

struct FailureCase {
  const char* label;
  std::vector<std::string> args;
  // 1 stands for a command line that is refused, 2 for a drawing that cannot be read and 3 for an
  // OUT that cannot be written.
  int exitCode;
  const char* errorPart;
};

class FailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, ClearErrorAndExitCode) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), kFixedLayout);
  WriteBytes(dir.File("junk.dxf"), "this is no drawing\n");
  // The link points to a name that is never created, which must be reported differently from a
  // drawing that is simply not there.
  std::filesystem::create_symlink("gone.dxf", dir.File("link.dxf"));
  RunResult run = RunPrepdxf(GetParam().args, dir.path().string());
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.out << run.err;
  EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
  // Matters most for OutIsIn, where opening OUT for writing would destroy the drawing being read.
  EXPECT_EQ(ReadBytes(dir.File("in.dxf")), kFixedLayout);
}

// OutIsIn names the same file by a different text, "./in.dxf", so comparing the two arguments as
// strings would not find it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    testing::Values(
        FailureCase{"NoArguments", {}, 1, ""},
        FailureCase{"MalformedLayer",
                    {"in.dxf", "out.dxf", "--layer", "APRON"},
                    1,
                    "Error: --layer needs NAME=KEY, got \"APRON\""},
        FailureCase{"UnknownOption",
                    {"in.dxf", "out.dxf", "--verbose"},
                    1,
                    "Error: unknown option --verbose"},
        FailureCase{"MissingIn",
                    {"none.dxf", "out.dxf"},
                    2,
                    "Error: cannot read drawing none.dxf: it does not exist\n"},
        FailureCase{"InLinkedToNothing",
                    {"link.dxf", "out.dxf"},
                    2,
                    "Error: cannot read drawing link.dxf: it is a symbolic link to a file that "
                    "does not exist\n"},
        FailureCase{"JunkIn", {"junk.dxf", "out.dxf"}, 2, "Error: cannot read drawing junk.dxf"},
        FailureCase{"OutInMissingFolder",
                    {"in.dxf", "no/such/out.dxf"},
                    3,
                    "Error: cannot create no/such/out.dxf"},
        FailureCase{
            "OutIsIn", {"in.dxf", "./in.dxf"}, 3, "Error: OUT ./in.dxf is the drawing being read"}),
    [](const testing::TestParamInfo<FailureCase>& param) {
      return std::string(param.param.label);
    });

TEST(Runs, NoArgumentsShowsTheUsage) {
  ScratchDir dir;
  RunResult run = RunPrepdxf({}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  // rfind with position 0 only looks at the very start, so this means "begins with".
  EXPECT_EQ(run.out.rfind("Usage: prepdxf IN.dxf OUT.dxf", 0), 0u) << run.out;
  RunResult help = RunPrepdxf({"--help"}, dir.path().string());
  EXPECT_EQ(help.exitCode, 0);
  // The usage text is the same in both cases and only the exit code differs: 0 when asked for, 1
  // when the arguments are missing.
  EXPECT_EQ(help.out, run.out);
  RunResult version = RunPrepdxf({"--version"}, dir.path().string());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out,
            "Prepdxf - drawings and map data into the layout Runvane/Tarnook read version 1.5b\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
