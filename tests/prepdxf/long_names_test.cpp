// Names longer than 255 characters are used whole: IN and OUT deep in a
// project's folders convert as any other, the drawing's unit read from the
// whole name, and a --write-cfg name whose first 255 characters name IN
// writes a CFG of its own beside IN. OUT's own name may be as long as a
// folder entry gets. The console lines that name a long layer or IN show
// them whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "blocked_run.h"
#include "path_forms.h"

namespace {

using namespace prepdxf_test;
namespace fs = std::filesystem;

// A taxiway drawn in millimetres: 250 m to 300 m east, 7 m north.
const std::string kMillimetreDrawing =
    LfDrawingIn(4, LfLines({"  0", "LINE", "  8", "1", " 10", "250000", " 20", "7000", " 11",
                            "300000", " 21", "7000"}));

struct DeepCase {
  const char* label;
  std::string in;
  std::string out;
  friend void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.label; }
};

class DeepNameTest : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepNameTest, ConvertsAndNamesItWhole) {
  const DeepCase& c = GetParam();
  ScratchDir dir;
  for (const std::string& name : {c.in, c.out}) {
    fs::create_directories(fs::path(dir.File(name)).parent_path());
  }
  WriteBytes(dir.File(c.in), kMillimetreDrawing);
  RunResult run = RunPrepdxf({c.in, c.out}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File(c.out), "1"), (LayerContent{{}, {{250, 7, 300, 7}}}));
  EXPECT_NE(run.out.find("Reading " + c.in + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Written to " + c.out + ": 0 areas, 1 lines\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(ReadBytes(dir.File(c.in)), kMillimetreDrawing);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeepNameTest,
    testing::Values(DeepCase{"DeepIn", path_forms::DeepName("site.dxf"), "out.dxf"},
                    DeepCase{"DeepOut", "site.dxf", path_forms::DeepName("out.dxf")},
                    // Its temporary file beside it takes a shorter name.
                    DeepCase{"LongestFileName", "site.dxf", std::string(251, 'o') + ".dxf"}),
    [](const testing::TestParamInfo<DeepCase>& param) { return param.param.label; });

TEST(LongNames, CfgNameWhoseStartNamesInIsACfgOfItsOwn) {
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), kMillimetreDrawing);
  const std::string cfg = path_forms::NameCutTo("site.dxf", ".more.cfg");
  RunResult run =
      RunPrepdxf({"site.dxf", "site-out.dxf", "--origin", "46.2,7.3", "--write-cfg", cfg},
                 dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.File("site.dxf")), kMillimetreDrawing);
  const std::string written = ReadBytes(dir.File("site.dxf.more.cfg"));
  EXPECT_NE(written.find("\r\nINPUT site-out.dxf\r\n"), std::string::npos) << written;
  EXPECT_NE(run.out.find("CFG written to " + cfg + "; translate with: runvane " + cfg + "\n"),
            std::string::npos)
      << run.out;
}

// A drawing deep in a survey's folders: a lamp block whose spline is given by
// fit points alone, a taxiway on a layer named by a long description (256
// characters, as long as GDAL hands a name on; longer than a layer of OUT may
// be named), and a taxiway line on 1.
TEST(LongNames, ConsoleLinesNameLongLayersAndInWhole) {
  const std::string in = path_forms::DeepName("site.dxf");
  const std::string described(256, 'T');
  const std::string start = LfLines(
      {"  0", "SECTION", "  2", "HEADER",  "  9", "$INSUNITS", " 70", "6",      "  0", "ENDSEC",
       "  0", "SECTION", "  2", "BLOCKS",  "  0", "BLOCK",     "  8", "0",      "  2", "LAMP",
       " 70", "0",       " 10", "0",       " 20", "0",         "  0", "SPLINE", "  8", "4",
       " 70", "8",       " 71", "3",       " 74", "3",         " 11", "0",      " 21", "0",
       " 11", "1",       " 21", "2",       " 11", "2",         " 21", "0",      "  0", "ENDBLK",
       "  0", "ENDSEC",  "  0", "SECTION", "  2", "ENTITIES"});
  const std::string_view beforeSpline = std::string_view(start).substr(0, start.find("SPLINE\n"));
  const auto splineLine = std::count(beforeSpline.begin(), beforeSpline.end(), '\n') + 1;
  const std::string drawing =
      start +
      LfLines({"  0", "LINE", "  8", described, " 10", "0", " 20", "0", " 11", "10", " 21", "0"}) +
      LfLines({"  0", "LINE", "  8", "1", " 10", "0", " 20", "0", " 11", "0", " 21", "5"}) +
      LfLines({"  0", "ENDSEC", "  0", "EOF"});
  ScratchDir dir;
  fs::create_directories(fs::path(dir.File(in)).parent_path());
  WriteBytes(dir.File(in), drawing);
  // A layer of OUT is named by 255 characters at most.
  const std::string written = described.substr(0, 255);
  const std::string splines =
      "Warning: skipped 1 splines given by fit points alone inside blocks, which GDAL cannot "
      "insert (line " +
      std::to_string(splineLine) + " of " + in + ")\n";

  RunResult run = RunPrepdxf({in, "out.dxf"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& line :
       {"Warning: layer \"" + described + "\" is written as \"" + written +
            "\" so that the translators cannot misread it\n",
        "Layer " + written + ": 0 areas, 1 lines\n", splines,
        "  " + described + " (written as " + written + "): 0 areas, 1 lines\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin\n" << run.out;
  }

  RunResult list = RunPrepdxf({in, "--list-layers"}, dir.path().string());
  ASSERT_EQ(list.exitCode, 0) << list.err;
  for (const std::string& line :
       {"Layer " + described + " (written as " + written + "): 1 open lines\n", splines}) {
    EXPECT_NE(list.out.find(line), std::string::npos) << line << "\nin\n" << list.out;
  }
}

}  // namespace
