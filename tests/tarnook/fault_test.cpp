// Whole runs of tarnook on hostile input and unwritable outputs: never a hang
// or a crash, a clear message with the documented exit code, and either a
// well-formed Airport file or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "airport_test_support.h"
#ifndef _WIN32  // closed pipes and file size limits: POSIX only
#include "guarded_run.h"
#endif
#include "hostile_input.h"
#include "text_pattern.h"

namespace tarnook_test {
namespace {

using namespace hostile_input;
using testing_support::DxfDrawing;
using testing_support::FileExists;
using testing_support::MaskBannerDate;
using testing_support::ReadBytes;
using testing_support::TextPattern;
using testing_support::WriteBytes;

constexpr int kTimeoutSeconds = 120;

RunResult RunGuarded(const ScratchDir& dir, const std::string& cfg, const std::string& drawing) {
  WriteBytes(dir.File("airport.cfg"), cfg);
  WriteBytes(dir.File("drawing.dxf"), drawing);
  return testing_support::RunProgramWithTimeout(TARNOOK_BINARY, {"airport.cfg"},
                                                dir.path().string(), kTimeoutSeconds);
}

// As RunGuarded, with every file limited to `fileSizeLimit` bytes (0: no limit).
RunResult RunGuardedWithin(const ScratchDir& dir, const std::string& cfg,
                           const std::string& drawing, [[maybe_unused]] unsigned fileSizeLimit) {
#ifndef _WIN32
  if (fileSizeLimit > 0) {
    WriteBytes(dir.File("airport.cfg"), cfg);
    WriteBytes(dir.File("drawing.dxf"), drawing);
    guarded_run::ChildConditions limited;
    limited.fileSizeLimit = fileSizeLimit;
    limited.timeoutSeconds = kTimeoutSeconds;
    return guarded_run::RunProgramUnder(TARNOOK_BINARY, {"airport.cfg"}, dir.path().string(),
                                        limited);
  }
#endif
  return RunGuarded(dir, cfg, drawing);
}

// The polygons of FeatureEntities with the default colours; halves of the
// coordinates go to the even neighbour.
std::string ApronPolygon(int number) {
  return PolygonBlock(number, "6", "-Couleur = 2", {{10, 20}, {30, 20}, {30, 40}});
}
std::string SecondApronPolygon(int number) {
  return PolygonBlock(number, "5", "-Couleur = 3", {{-6, 2}, {7, 8}});
}
std::string SurfacePolygon(int number) {
  return PolygonBlock(number, "7", "-Couleur = 10", {{2, 2}, {-4, 4}, {0, 0}});
}
std::string FeatureAirportFile() {
  return MaskedBanner() + ApronPolygon(1) + SecondApronPolygon(2) + SurfacePolygon(3);
}

// CR LF line ends only, the banner, then polygon blocks numbered from 1.
void ExpectWellFormed(const std::string& text) {
  EXPECT_TRUE(OnlyCrLfLineEnds(text));
  std::string masked = MaskBannerDate(text);
  ASSERT_EQ(masked.rfind(MaskedBanner(), 0), 0u);
  std::string blocks = masked.substr(MaskedBanner().size());
  static const TextPattern blockShape(
      "(\r\nPolygone [0-9]+\r\n-Layer = [567]\r\n-(Texture|Couleur) = [^\r\n]*\r\n"
      "(-point = [0-9]+ -?[0-9]+ -?[0-9]+\r\n)*)*");
  EXPECT_TRUE(blockShape.MatchesWhole(blocks)) << blocks;
  int expected = 1;
  static const TextPattern number("Polygone ([0-9]+)\r\n");
  for (const TextPattern::Match& match : number.Every(blocks)) {
    EXPECT_EQ(match.groups[1], std::to_string(expected++));
  }
}

// --- The Airport file cannot be written. ---

struct UnwritableCase {
  const char* name;
  std::string airportOut;
  int copies;  // of the entities: more than one output buffer fails mid-run
  int exitCode;
  std::string err;
  unsigned fileSizeLimit = 0;  // bytes a file may hold; 0 for no limit
  friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableAirportFileTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableAirportFileTest, ReportsAndLeavesTheDrawingAlone) {
  const UnwritableCase& c = GetParam();
  std::string entities;
  for (int i = 0; i < c.copies; ++i) entities += FeatureEntities();
  std::string drawing = DxfDrawing(entities);
  ScratchDir dir;
#ifndef _WIN32
  if (c.airportOut == "full" && !testing_support::MakeFullDevice(dir.File("full")))
    GTEST_SKIP() << "no device nodes here";
#endif
  RunResult run = RunGuardedWithin(
      dir, testing_support::Lines({"INPUT drawing.dxf", "AIRPORTOUT " + c.airportOut}), drawing,
      c.fileSizeLimit);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.out.find("Done!"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir.File("drawing.dxf")), drawing);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nofolder"));
}

std::vector<UnwritableCase> UnwritableCases() {
  std::vector<UnwritableCase> cases = {
      {"MissingFolder", "nofolder/out.apt", 1, 8,
       "Fatal Error (005): Unable to open Output File nofolder/out.apt\n" +
           testing_support::MissingFolderReason()}};
#ifndef _WIN32  // "full": a device of our own, a disk that is always full
  cases.push_back(
      {"FullDiskAtClose", "full", 1, 8, "Fatal Error (008): Unable to close Output File full\n"});
  cases.push_back(
      {"FullDiskMidRun", "full", 200, 101, "Runtime error 101: disk write error writing full\n"});
  // A limit on the size of a file is met like a full disk, not by the signal.
  cases.push_back({"FileSizeLimitAtClose", "out.apt", 1, 8,
                   "Fatal Error (008): Unable to close Output File out.apt\n", 256});
  cases.push_back({"FileSizeLimitMidRun", "out.apt", 200, 101,
                   "Runtime error 101: disk write error writing out.apt\n", 16384});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableAirportFileTest, ::testing::ValuesIn(UnwritableCases()),
                         [](const ::testing::TestParamInfo<UnwritableCase>& param) {
                           return param.param.name;
                         });

// Only a regular file is read: the others are refused at once instead of
// failing, never ending or waiting.
TEST(AirportFaultTest, DrawingThatIsNoRegularFileIsNotOpened) {
  for (const auto& [kind, make] : NoRegularFileKinds()) {
    SCOPED_TRACE(kind);
    ScratchDir dir;
    WriteBytes(dir.File("airport.cfg"), AirportCfg({}));
    make(dir.path() / "drawing.dxf");
    RunResult run = testing_support::RunProgramWithTimeout(TARNOOK_BINARY, {"airport.cfg"},
                                                           dir.path().string(), kTimeoutSeconds);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 8);
    EXPECT_EQ(run.err, "Fatal Error (004): Unable to open Input File drawing.dxf\n");
    EXPECT_FALSE(FileExists(dir.File("out.apt")));
  }
}

// A console that cannot be written ends the run as a failed write, after the
// Airport file was written in full.
TEST(AirportFaultTest, ConsoleOnAFullDiskIsAWriteError) {
  ScratchDir clean;
  ASSERT_EQ(RunGuarded(clean, AirportCfg({}), FeatureDrawing()).exitCode, 0);
  ScratchDir dir;
  WriteBytes(dir.File("airport.cfg"), AirportCfg({}));
  WriteBytes(dir.File("drawing.dxf"), FeatureDrawing());
  RunResult run = testing_support::RunProgramWithUnwritableConsole(
      TARNOOK_BINARY, {"airport.cfg"}, dir.path().string(), kTimeoutSeconds);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing the console output\n");
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.apt"))),
            MaskBannerDate(ReadBytes(clean.File("out.apt"))));
}

#ifndef _WIN32  // a broken pipe's signal is POSIX's
// A console that is a pipe nobody reads any more fails like a full disk: the
// run is not ended by the signal of the broken pipe.
TEST(AirportFaultTest, ConsoleIntoAClosedPipeIsAWriteError) {
  ScratchDir clean;
  ASSERT_EQ(RunGuarded(clean, AirportCfg({}), FeatureDrawing()).exitCode, 0);
  ScratchDir dir;
  WriteBytes(dir.File("airport.cfg"), AirportCfg({}));
  WriteBytes(dir.File("drawing.dxf"), FeatureDrawing());
  guarded_run::ChildConditions closedPipe;
  closedPipe.stdoutClosedPipe = true;
  closedPipe.timeoutSeconds = kTimeoutSeconds;
  RunResult run = guarded_run::RunProgramUnder(TARNOOK_BINARY, {"airport.cfg"}, dir.path().string(),
                                               closedPipe);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing the console output\n");
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.apt"))),
            MaskBannerDate(ReadBytes(clean.File("out.apt"))));
}
#endif  // _WIN32

// --- Drawings that run to the end. ---

struct CompletingCase {
  const char* name;
  std::string drawing;
  std::string airportFile;  // with its banner date masked
  friend void PrintTo(const CompletingCase& c, std::ostream* os) { *os << c.name; }
};

class CompletingAirportDrawingTest : public ::testing::TestWithParam<CompletingCase> {};

TEST_P(CompletingAirportDrawingTest, WritesTheExpectedPolygons) {
  const CompletingCase& c = GetParam();
  ScratchDir dir;
  RunResult run = RunGuarded(dir, AirportCfg({}), c.drawing);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::string text = ReadBytes(dir.File("out.apt"));
  ExpectWellFormed(text);
  EXPECT_EQ(MaskBannerDate(text), c.airportFile);
}

// The key line of the second apron holds its "1" and then a megabyte.
const std::string kSecondApronName = "POLYLINE\r\n  5\r\n1F\r\n  8\r\n1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, CompletingAirportDrawingTest,
    ::testing::Values(
        CompletingCase{"EmptyDrawing", "", MaskedBanner()},
        CompletingCase{"BinaryNoise", BinaryNoise(60000, 1) + "\x1a" + BinaryNoise(100, 2),
                       MaskedBanner()},
        CompletingCase{"NoiseAroundEntities", NoiseAroundDrawing(), FeatureAirportFile()},
        CompletingCase{"MegabyteLineBefore", MegabyteLine() + "\r\n" + FeatureDrawing(),
                       FeatureAirportFile()},
        CompletingCase{"MegabyteLinesInside", MegabyteHandles(), FeatureAirportFile()},
        CompletingCase{"MegabyteLineAfter", FeatureDrawing() + MegabyteLine(),
                       FeatureAirportFile()},
        CompletingCase{"MegabyteKeyLine",
                       ReplaceFirst(FeatureDrawing(), kSecondApronName,
                                    "POLYLINE\r\n  5\r\n1F\r\n  8\r\n1" + MegabyteLine() + "\r\n"),
                       MaskedBanner() + ApronPolygon(1) + SurfacePolygon(2)}),
    [](const ::testing::TestParamInfo<CompletingCase>& param) { return param.param.name; });

// --- A drawing cut short anywhere. ---

TEST(AirportFaultTest, TruncatedDrawingEndsCleanlyAtEveryCut) {
  std::string full = FeatureDrawing();
  for (std::size_t cut = 0; cut < full.size(); cut += 50) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    ScratchDir dir;
    RunResult run = RunGuarded(dir, AirportCfg({}), full.substr(0, cut));
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.signal, 0) << run.err;
    if (run.exitCode == 0) {
      EXPECT_EQ(run.err, "");
      ExpectWellFormed(ReadBytes(dir.File("out.apt")));
      continue;
    }
    EXPECT_TRUE(OneErrorLine(run.err)) << run.err;
    std::string prefix = run.exitCode == 8 ? std::string("Fatal Error (")
                                           : "Runtime error " + std::to_string(run.exitCode) + ": ";
    EXPECT_TRUE(run.exitCode == 8 || run.exitCode == 100 || run.exitCode == 101) << run.exitCode;
    EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
  }
}

// --- A configuration of noise. ---

TEST(AirportFaultTest, ConfigurationOfNoiseNamesNoInput) {
  ScratchDir dir;
  RunResult run = RunGuarded(dir, BinaryNoise(20000, 3), FeatureDrawing());
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.err, "Fatal Error (002): Input DXF File not specified in this CFG File\n");
  EXPECT_FALSE(FileExists(dir.File("out.apt")));
}

TEST(AirportFaultTest, NoiseLinesAroundTheKeywordsChangeNothing) {
  // Noise and a megabyte line ahead of the keywords, noise behind a Ctrl-Z after them.
  ScratchDir dir;
  std::string cfg = BinaryNoise(20000, 4) + "\r\n" + MegabyteLine() + "\r\n" + AirportCfg({}) +
                    "\x1a" + BinaryNoise(2000, 5);
  RunResult run = RunGuarded(dir, cfg, FeatureDrawing());
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.apt"))), FeatureAirportFile());
}

}  // namespace
}  // namespace tarnook_test
