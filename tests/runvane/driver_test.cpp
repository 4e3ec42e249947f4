// Whole runs of the built program: usage text, passes and their frames,
// exclusions, and the failures of the drawing and the output files.
#include <gtest/gtest.h>

#include <ostream>

#include "runvane_run.h"

namespace runvane_test {
namespace {

// Relative names, so the files land in the run's working folder, where the tests look for them
// with dir.File.
const std::string kAllOutputs =
    Lines({"OUTPUT out.sca", "SMOUTPUT out.sm", "BGLCOMPOUTPUT out.bgc"});

TEST(DriverTest, NoArgumentShowsTheUsage) {
  ScratchDir dir;
  RunResult run = RunProgram(RUNVANE_BINARY, {}, dir.path().string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            ConsoleLines({"RUNVANE version 1.5b/Pmode", "DXF to SCASM/SM/Airport interface", "",
                          "Usage: RUNVANE CfgFile", "Ex: RUNVANE DUMMY.CFG", "",
                          "For further informations about CFG files, please R.T.F.M. :-))"}));
  EXPECT_EQ(run.err, "");
  // The scratch folder is the working folder and nothing was put into it, so a single file made by
  // the program would fail this.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Asking for help or the version reads no CFG; any other argument names one.
TEST(DriverTest, HelpAndVersionReadNoCfg) {
  const std::string usage =
      ConsoleLines({"RUNVANE version 1.5b/Pmode", "DXF to SCASM/SM/Airport interface", "",
                    "Usage: RUNVANE CfgFile",
                    "       RUNVANE --no-signal CfgFile   (a batch run: no tones, no waiting)",
                    "Ex: RUNVANE DUMMY.CFG", "",
                    "For further informations about CFG files, please R.T.F.M. :-))"});
  for (const auto& [argument, out] : {std::pair{"--help", usage}, std::pair{"-h", usage},
                                      std::pair{"--version", std::string(kTitle) + "\n"}}) {
    // A fresh folder for each argument, so that a file left by one run is not blamed on the next.
    ScratchDir dir;
    RunResult run = RunProgram(RUNVANE_BINARY, {argument}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << argument;
    EXPECT_EQ(run.out, out) << argument;
    EXPECT_EQ(run.err, "") << argument;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
  // -v is no short form of --version. It is taken as the name of a CFG, which does not exist here,
  // so the run ends with code 1.
  ScratchDir dir;
  RunResult run = RunProgram(RUNVANE_BINARY, {"-v"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Unable to open configuration File -v\n");
}

// With all layers excluded no feature block is written, so each file is just its frame and can be
// compared whole once the banner date is masked.
TEST(DriverTest, AllLayersExcludedLeavesOnlyTheFrames) {
  ScratchDir dir;
  WriteBytes(dir.File("head.scm"), Lines({"; scasm head", "Header( 1 )"}));
  WriteBytes(dir.File("foot.scm"), Lines({"; scasm foot"}));
  WriteBytes(dir.File("smhead.scm"), Lines({"; sm head"}));
  WriteBytes(dir.File("smfoot.scm"), Lines({"; sm foot 1", "; sm foot 2"}));
  // The four frame files hold different texts, and the SM footer has two lines, so a header or
  // footer that went to the wrong pass would show.
  RunResult run = RunWithCfg(
      dir, CompleteCfg(kAllOutputs, Lines({"HEADER head.scm", "FOOTER foot.scm",
                                           "SMHEADER smhead.scm", "SMFOOTER smfoot.scm"}) +
                                        AllLayersExcluded()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(MaskConsole(run.out),
            ConsoleLines({TitleLine(), "Exclude: TRUE", "Available heap : <kb> Kbytes",
                          "Processing Scasm....", "Processing Scenery Maker....",
                          "Processing BglComp....", "Done!", "Elapsed: <s> seconds"}));
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))),
            MaskedBanner() + Inserted(HeaderSeparator(), {"; scasm head", "Header( 1 )"}) +
                Inserted(FooterSeparator(), {"; scasm foot"}) + TrailerLine());
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sm"))),
            MaskedBanner() + Inserted(HeaderSeparator(), {"; sm head"}) +
                Inserted(FooterSeparator(), {"; sm foot 1", "; sm foot 2"}) + TrailerLine());
  // The BglComp output never takes a header or footer.
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.bgc"))), MaskedBanner() + TrailerLine());
}

// The separator lines belong to the header and footer: without the keywords they are missing too,
// and the trailer follows the banner directly.
TEST(DriverTest, WithoutHeaderAndFooterKeywords) {
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"}), AllLayersExcluded()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))), MaskedBanner() + TrailerLine());
}

// HEADER names a file that does not exist, yet the run succeeds, because no SCASM pass is
// configured that would need it. A missing frame file ends the run only when its pass takes place,
// as in OutputWrittenBeforeAFatalErrorStaysOnDisk.
TEST(DriverTest, OnlyBglComp) {
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"BGLCOMPOUTPUT out.bgc"}),
                                              Lines({"HEADER nothere.scm"}) + AllLayersExcluded()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskConsole(run.out),
            ConsoleLines({TitleLine(), "Exclude: TRUE", "Available heap : <kb> Kbytes",
                          "Processing BglComp....", "Done!", "Elapsed: <s> seconds"}));
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.bgc"))), MaskedBanner() + TrailerLine());
  EXPECT_FALSE(FileExists(dir.File("out.sca")));
}

// The single entry ExcludeTaxiLines is enough to turn the line to TRUE, and it counts although it
// stands on a REMARK line.
TEST(DriverTest, ExcludeLineTellsTaxiLines) {
  for (bool excluded : {false, true}) {
    ScratchDir dir;
    RunResult run = RunWithCfg(
        dir, CompleteCfg(Lines({"OUTPUT out.sca"}), excluded ? "REMARK ExcludeTaxiLines\r\n" : ""));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The line ends on both sides make sure that a whole line is matched, not a part of a longer
    // one.
    EXPECT_NE(run.out.find(excluded ? "\nExclude: TRUE\n" : "\nExclude: FALSE\n"),
              std::string::npos)
        << run.out;
  }
}

// The SM pass comes second and replaces the file instead of appending to it: the SCASM header is
// gone, and one banner and one trailer remain.
TEST(DriverTest, SmOutputRewritesTheSameFile) {
  ScratchDir dir;
  WriteBytes(dir.File("head.scm"), Lines({"; scasm head"}));
  WriteBytes(dir.File("smhead.scm"), Lines({"; sm head"}));
  RunResult run = RunWithCfg(
      dir, CompleteCfg(Lines({"OUTPUT same.txt", "SMOUTPUT same.txt"}),
                       Lines({"HEADER head.scm", "SMHEADER smhead.scm"}) + AllLayersExcluded()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("same.txt"))),
            MaskedBanner() + Inserted(HeaderSeparator(), {"; sm head"}) + TrailerLine());
}

// The drawing is opened before any output file is created and before the first pass is announced,
// so a wrong INPUT leaves no empty files behind.
TEST(DriverTest, MissingDrawingCreatesNoOutput) {
  ScratchDir dir;
  // Put together here and not with RunWithCfg, since that helper places a drawing.dxf in the
  // folder and INPUT has to name a missing file.
  WriteBytes(dir.File("run.cfg"),
             "INPUT nothere.dxf\r\n" + kAllOutputs + ReferenceKeywords() + DefaultedKeywords());
  RunResult run = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, ConsoleLines({TitleLine(), "Exclude: FALSE"}));
  EXPECT_EQ(run.err, "Fatal Error - Unable to open input file nothere.dxf\n");
  EXPECT_FALSE(FileExists(dir.File("out.sca")));
  EXPECT_FALSE(FileExists(dir.File("out.sm")));
  EXPECT_FALSE(FileExists(dir.File("out.bgc")));
}

// The fixed words take 40 characters, so with the 240 of the name the line would have 280. It is
// cut to 255, which keeps 215 of the d's; the line end is added after the cut and does not count.
TEST(DriverTest, FatalLineIsCutAt255) {
  ScratchDir dir;
  std::string name(240, 'd');
  WriteBytes(dir.File("run.cfg"), "INPUT " + name + "\r\nOUTPUT out.sca\r\n" + ReferenceKeywords() +
                                      DefaultedKeywords());
  RunResult run = RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  std::string line = ("Fatal Error - Unable to open input file " + name).substr(0, 255);
  EXPECT_EQ(run.err, line + "\n");
}

struct UnwritableCase {
  // Also becomes part of the test name, so GoogleTest accepts only letters, digits and underscores
  // here, and no two cases may share it.
  const char* name;
  std::string outputs;
  // Without the "Fatal Error - " prefix and the line end, which the test adds.
  std::string message;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableOutputTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableOutputTest, FolderThatDoesNotExist) {
  const UnwritableCase& c = GetParam();
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, CompleteCfg(c.outputs, AllLayersExcluded()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - " + c.message + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nofolder"));
}

INSTANTIATE_TEST_SUITE_P(
    Passes, UnwritableOutputTest,
    ::testing::Values(UnwritableCase{"Scasm", Lines({"OUTPUT nofolder/out.sca"}),
                                     "Unable to write SCASM output file nofolder/out.sca"},
                      UnwritableCase{"SceneryMaker", Lines({"SMOUTPUT nofolder/out.sm"}),
                                     "Unable to write SM output file nofolder/out.sm"},
                      UnwritableCase{"BglComp", Lines({"BGLCOMPOUTPUT nofolder/out.bgc"}),
                                     "Unable to write BglComp output file nofolder/out.bgc"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& param) { return param.param.name; });

// Output files are not all opened at the start: the SCASM file is finished, trailer included,
// before the SM file is tried and fails.
TEST(DriverTest, EarlierPassStaysCompleteWhenALaterOneFails) {
  ScratchDir dir;
  RunResult run = RunWithCfg(
      dir, CompleteCfg(Lines({"OUTPUT out.sca", "SMOUTPUT nofolder/out.sm"}), AllLayersExcluded()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Unable to write SM output file nofolder/out.sm\n");
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))), MaskedBanner() + TrailerLine());
}

// The clash is reported like an output that cannot be written, with the name as the CFG spells it,
// and only after the SCASM pass has completed its own file.
TEST(DriverTest, AnOutputNamingTheDrawingLeavesTheDrawingAlone) {
  // Under another name too: ./drawing.dxf is the same file.
  ScratchDir dir;
  RunResult run = RunWithCfg(
      dir,
      CompleteCfg(Lines({"OUTPUT out.sca", "BGLCOMPOUTPUT ./drawing.dxf"}), AllLayersExcluded()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Unable to write BglComp output file ./drawing.dxf\n");
  // UnselectedDrawing is what RunWithCfg writes when the test passes no drawing. Creating the
  // output over it would have emptied the file, so equal bytes show that this did not happen.
  EXPECT_EQ(ReadBytes(dir.File("drawing.dxf")), UnselectedDrawing());
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))), MaskedBanner() + TrailerLine());
}

// "full" is a device of our own (POSIX): a disk that is always full.
#ifndef _WIN32
TEST(DriverTest, FailingWriteIsARunTimeError) {
  ScratchDir dir;
  // Making a device node usually needs special rights, so the test is skipped where they are
  // missing.
  if (!testing_support::MakeFullDevice(dir.File("full"))) GTEST_SKIP() << "no device nodes here";
  // Creating the output works on such a device and only the writing fails. That is why the run
  // ends with run-time error 101 and not with the fatal error and code 1 of a file that cannot be
  // created.
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT full"}), AllLayersExcluded()));
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing full\n");
  EXPECT_EQ(run.out.find("Done!"), std::string::npos);
}
#endif  // _WIN32

TEST(DriverTest, OutputWrittenBeforeAFatalErrorStaysOnDisk) {
  ScratchDir dir;
  WriteBytes(dir.File("head.scm"), Lines({"; head"}));
  RunResult run = RunWithCfg(
      dir, CompleteCfg(Lines({"OUTPUT out.sca"}),
                       Lines({"HEADER head.scm", "FOOTER nothere.scm"}) + AllLayersExcluded()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Unable to open SCASM Footer File \n");
  // No trailer: the run stopped inside the pass.
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))),
            MaskedBanner() + Inserted(HeaderSeparator(), {"; head"}) + "\r\n" + FooterSeparator() +
                "\r\n");
}

TEST(DriverTest, ExampleRunsEndToEnd) {
  ScratchDir dir;
  std::filesystem::copy(EXAMPLES_DIR, dir.path() / "examples");
  std::filesystem::create_directory(dir.path() / "out");
  RunResult run = RunProgram(RUNVANE_BINARY, {"../examples/demo.cfg"}, dir.File("out"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::string console = MaskConsole(run.out);
  // A search from position 0 backwards can only match at the very start, so this checks how the
  // console begins. The lines between that and the end are not compared here.
  EXPECT_EQ(console.rfind(ConsoleLines({TitleLine(), "Exclude: FALSE",
                                        "Available heap : <kb> Kbytes", "Processing Scasm...."}),
                          0),
            0u)
      << console;
  EXPECT_TRUE(console.ends_with(ConsoleLines({"Done!", "Elapsed: <s> seconds"}))) << console;
  // The feature blocks stand between the frame parts.
  std::string examples = EXAMPLES_DIR;
  // What an output file must begin and end with. The BglComp file takes no header or footer, so
  // its frame is the banner and the trailer alone.
  struct Frame {
    const char* output;
    std::string start;
    std::string end;
  } frames[] = {
      {"demo.sca",
       MaskedBanner() + "\r\n" + HeaderSeparator() + "\r\n" + ReadBytes(examples + "/header.scm") +
           "\r\n",
       "\r\n" + FooterSeparator() + "\r\n" + ReadBytes(examples + "/footer.scm") + "\r\n" +
           TrailerLine()},
      {"demo.sm",
       MaskedBanner() + "\r\n" + HeaderSeparator() + "\r\n" +
           ReadBytes(examples + "/smheader.scm") + "\r\n",
       "\r\n" + FooterSeparator() + "\r\n" + ReadBytes(examples + "/smfooter.scm") + "\r\n" +
           TrailerLine()},
      {"demo.bgc", MaskedBanner(), TrailerLine()},
  };
  for (const Frame& frame : frames) {
    std::string text = MaskBannerDate(ReadBytes(dir.File("out/") + frame.output));
    EXPECT_TRUE(text.starts_with(frame.start)) << frame.output;
    EXPECT_TRUE(text.ends_with(frame.end)) << frame.output;
  }
}

}  // namespace
}  // namespace runvane_test
