// Whole runs of runvane on hostile input and unwritable outputs: never a hang
// or a crash, a clear message with the documented exit code, and the files of
// earlier passes left complete.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32  // closed pipes and file size limits: POSIX only
#include "guarded_run.h"
#endif
#include "hostile_input.h"
#include "runvane_run.h"
#include "text_pattern.h"

namespace runvane_test {
namespace {

using namespace hostile_input;

constexpr int kTimeoutSeconds = 120;

struct SyntaxShape {
  const char* file;
  const char* opener;  // the first line of every block starts with it
  TextPattern closer;  // and its last statement is a line like this
};

const std::array<SyntaxShape, 3>& Shapes() {
  static const std::array<SyntaxShape, 3> shapes = {
      SyntaxShape{"out.sca", "Area(", TextPattern(" *EndA")},
      SyntaxShape{"out.sm", "Area (", TextPattern("[A-Za-z]*objlab_[0-9A-Z]+:")},
      SyntaxShape{"out.bgc", "FarJump", TextPattern(":TagEnd")}};
  return shapes;
}

// CR LF line ends only, the banner first, every block opened and closed in
// turn, and the trailer last.
void ExpectWellFormed(const std::string& text, const SyntaxShape& shape) {
  SCOPED_TRACE(shape.file);
  EXPECT_TRUE(OnlyCrLfLineEnds(text));
  EXPECT_EQ(MaskBannerDate(text).rfind(MaskedBanner(), 0), 0u);
  ASSERT_GE(text.size(), TrailerLine().size());
  EXPECT_EQ(text.substr(text.size() - TrailerLine().size()), TrailerLine());
  bool open = false;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find("\r\n", begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    begin = end + 2;
    if (line.rfind(shape.opener, 0) == 0) {
      EXPECT_FALSE(open) << "block opened inside a block: " << line;
      open = true;
    } else if (shape.closer.MatchesWhole(line)) {
      EXPECT_TRUE(open) << "block closed twice: " << line;
      open = false;
    }
  }
  EXPECT_FALSE(open) << "last block left open";
}

// A failed run: one line on stderr, worded for its exit code.
void ExpectClearFailure(const RunResult& run) {
  EXPECT_TRUE(OneErrorLine(run.err)) << run.err;
  if (run.exitCode == 1) {
    EXPECT_EQ(run.err.rfind("Fatal Error - ", 0), 0u) << run.err;
    return;
  }
  EXPECT_TRUE(run.exitCode == 100 || run.exitCode == 101 || run.exitCode == 106 ||
              run.exitCode == 200 || run.exitCode == 207)
      << run.exitCode;
  EXPECT_EQ(run.err.rfind("Runtime error " + std::to_string(run.exitCode) + ": ", 0), 0u)
      << run.err;
}

// The three output files of a run of the feature drawing without any fault.
struct CleanRun {
  explicit CleanRun(const std::string& drawing = FeatureDrawing()) {
    RunResult run = RunGuarded(dir, AllOutputsCfg("out.bgc"), drawing);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (std::size_t i = 0; i < files.size(); ++i) {
      files[i] = MaskBannerDate(ReadBytes(dir.File(Shapes()[i].file)));
    }
  }
  ScratchDir dir;
  std::array<std::string, 3> files;
};

// --- The last output cannot be written; the first two stay complete. ---

struct UnwritableCase {
  const char* name;
  std::string bglCompOutput;
  int copies;  // of the entities: more than one output buffer fails mid-pass
  int exitCode;
  std::string err;
  friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableLastOutputTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableLastOutputTest, EarlierOutputsStayComplete) {
  const UnwritableCase& c = GetParam();
  std::string entities;
  for (int i = 0; i < c.copies; ++i) entities += FeatureEntities();
  std::string drawing = DxfDrawing(entities);
  CleanRun clean(drawing);

  ScratchDir dir;
#ifndef _WIN32
  if (c.bglCompOutput == "full" && !MakeFullDevice(dir.File("full")))
    GTEST_SKIP() << "no device nodes here";
#endif
  RunResult run = RunGuarded(dir, AllOutputsCfg(c.bglCompOutput), drawing);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.out.find("Done!"), std::string::npos);
  for (std::size_t i = 0; i < 2; ++i) {
    std::string text = ReadBytes(dir.File(Shapes()[i].file));
    ExpectWellFormed(text, Shapes()[i]);
    EXPECT_EQ(MaskBannerDate(text), clean.files[i]) << Shapes()[i].file;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nofolder"));
}

std::vector<UnwritableCase> UnwritableCases() {
  std::vector<UnwritableCase> cases = {
      {"MissingFolder", "nofolder/out.bgc", 1, 1,
       "Fatal Error - Unable to write BglComp output file nofolder/out.bgc\n"}};
#ifndef _WIN32  // "full": a device of our own, a disk that is always full
  cases.push_back(
      {"FullDiskAtClose", "full", 1, 101, "Runtime error 101: disk write error writing full\n"});
  cases.push_back(
      {"FullDiskMidPass", "full", 40, 101, "Runtime error 101: disk write error writing full\n"});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableLastOutputTest, ::testing::ValuesIn(UnwritableCases()),
                         [](const ::testing::TestParamInfo<UnwritableCase>& param) {
                           return param.param.name;
                         });

// --- Drawings that end the run before or while it writes. ---

// Only a regular file is read: the others are refused at once instead of
// failing, never ending or waiting.
TEST(FaultTest, DrawingThatIsNoRegularFileIsNotOpened) {
  for (const auto& [kind, make] : NoRegularFileKinds()) {
    SCOPED_TRACE(kind);
    ScratchDir dir;
    WriteBytes(dir.File("run.cfg"), AllOutputsCfg("out.bgc"));
    make(dir.path() / "drawing.dxf");
    RunResult run =
        RunProgramWithTimeout(RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), kTimeoutSeconds);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Fatal Error - Unable to open input file drawing.dxf\n");
    for (const SyntaxShape& shape : Shapes()) EXPECT_FALSE(FileExists(dir.File(shape.file)));
  }
}

// A console that cannot be written ends the run as a failed write, after the
// output files were written in full.
TEST(FaultTest, ConsoleOnAFullDiskIsAWriteError) {
  CleanRun clean;
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"), AllOutputsCfg("out.bgc"));
  WriteBytes(dir.File("drawing.dxf"), FeatureDrawing());
  RunResult run = testing_support::RunProgramWithUnwritableConsole(
      RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), kTimeoutSeconds);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing the console output\n");
  for (std::size_t i = 0; i < clean.files.size(); ++i) {
    EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File(Shapes()[i].file))), clean.files[i]);
  }
}

#ifndef _WIN32  // a broken pipe's signal is POSIX's
// A console that is a pipe nobody reads any more fails like a full disk: the
// run is not ended by the signal of the broken pipe.
TEST(FaultTest, ConsoleIntoAClosedPipeIsAWriteError) {
  CleanRun clean;
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"), AllOutputsCfg("out.bgc"));
  WriteBytes(dir.File("drawing.dxf"), FeatureDrawing());
  guarded_run::ChildConditions closedPipe;
  closedPipe.stdoutClosedPipe = true;
  closedPipe.timeoutSeconds = kTimeoutSeconds;
  RunResult run =
      guarded_run::RunProgramUnder(RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), closedPipe);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing the console output\n");
  for (std::size_t i = 0; i < clean.files.size(); ++i) {
    EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File(Shapes()[i].file))), clean.files[i]);
  }
}

// A limit on the size of a file is met like a full disk: a write error with
// the run's own message, not an end by the signal; what fitted stays.
TEST(FaultTest, FileSizeLimitIsAWriteError) {
  std::string entities;
  for (int i = 0; i < 40; ++i) entities += FeatureEntities();
  const std::string drawing = DxfDrawing(entities);
  CleanRun clean(drawing);
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"), AllOutputsCfg("out.bgc"));
  WriteBytes(dir.File("drawing.dxf"), drawing);
  guarded_run::ChildConditions limited;
  limited.fileSizeLimit = 16384;
  limited.timeoutSeconds = kTimeoutSeconds;
  RunResult run =
      guarded_run::RunProgramUnder(RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), limited);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing out.sca\n");
  EXPECT_EQ(run.out.find("Done!"), std::string::npos);
  ASSERT_GT(clean.files[0].size(), 16384u);
  const std::string written = ReadBytes(dir.File("out.sca"));
  EXPECT_EQ(written.size(), 16384u);
  const std::string masked = MaskBannerDate(written);
  EXPECT_EQ(clean.files[0].substr(0, masked.size()), masked);
  EXPECT_FALSE(FileExists(dir.File("out.sm")));
}
#endif  // _WIN32

TEST(FaultTest, MegabyteNumberIsOutOfRange) {
  // The first LINE's X1 stands on line 12: five section lines, then six of the entity.
  ScratchDir dir;
  std::string drawing =
      DxfDrawing(DxfLine("5", std::string(std::size_t{1} << 20, '1'), "0.0", "1.0", "1.0") +
                 FeatureEntities());
  RunResult run = RunGuarded(dir, AllOutputsCfg("out.bgc"), drawing);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 207);
  EXPECT_TRUE(OneErrorLine(run.err)) << run.err;
  EXPECT_EQ(run.err.rfind("Runtime error 207: invalid floating point operation in drawing.dxf "
                          "at line 12: 1111",
                          0),
            0u)
      << run.err;
  EXPECT_FALSE(FileExists(dir.File("out.sm")));
}

// --- Drawings that run to the end. ---

// The empty block of every feature, in the pass's layer order.
std::string SectionTitle(std::string_view words, std::size_t width) {
  std::string title = ";-----------[ " + std::string(words) + " ]";
  return title + std::string(width - title.size(), '-');
}

std::string EmptyOutput(bool bglCompOrder) {
  std::string apron = Lines({"", SectionTitle("APRONS", 76), ""});
  std::string apron2 = Lines({"", SectionTitle("APRONS 2", 79), ""});
  std::string surfaces = Lines({"", SectionTitle("SURFACES", 76), ""});
  std::string dotted = Lines({"", SectionTitle("TAXIWAYS DOTTED LINES", 76), "", "",
                              SectionTitle("NIGHT DOTTED LINES", 76), ""});
  std::string lines = Lines({"", SectionTitle("LINES", 76)});
  std::string taxiways = Lines({"", SectionTitle("TAXIWAYS", 76)});
  std::string roads = Lines({"", SectionTitle("ROADS", 76)});
  std::string blocks = bglCompOrder ? apron2 + apron + surfaces + dotted + lines + roads + taxiways
                                    : apron + apron2 + surfaces + dotted + lines + taxiways + roads;
  return MaskedBanner() + blocks + TrailerLine();
}

constexpr std::array<std::string_view, 8> kFeatureWords = {"apron type polygon(s)",
                                                           "aprons 2 type polygon(s)",
                                                           "surfaces type polygon(s)",
                                                           "taxiline(s)",
                                                           "night dotted line(s)",
                                                           "line(s)",
                                                           "taxyway(s)",
                                                           "road(s)"};

std::size_t Occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

struct CompletingCase {
  const char* name;
  std::string drawing;
  // The output files are those of this drawing; empty: the empty blocks.
  std::string sameAs;
  std::array<int, 8> counts;  // per feature, in the order of kFeatureWords
  friend void PrintTo(const CompletingCase& c, std::ostream* os) { *os << c.name; }
};

class CompletingDrawingTest : public ::testing::TestWithParam<CompletingCase> {};

TEST_P(CompletingDrawingTest, WritesWellFormedOutputs) {
  const CompletingCase& c = GetParam();
  ScratchDir dir;
  RunResult run = RunGuarded(dir, AllOutputsCfg("out.bgc"), c.drawing);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (std::size_t i = 0; i < kFeatureWords.size(); ++i) {
    std::string report = "Processed:" + std::string(6, ' ') + std::to_string(c.counts[i]) + " " +
                         std::string(kFeatureWords[i]) + "\n";
    EXPECT_EQ(Occurrences(run.out, report), 3u) << report;
  }
  if (c.sameAs.empty()) {
    for (std::size_t i = 0; i < Shapes().size(); ++i) {
      EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File(Shapes()[i].file))), EmptyOutput(i == 2))
          << Shapes()[i].file;
    }
    return;
  }
  CleanRun clean(c.sameAs);
  for (std::size_t i = 0; i < Shapes().size(); ++i) {
    std::string text = ReadBytes(dir.File(Shapes()[i].file));
    ExpectWellFormed(text, Shapes()[i]);
    EXPECT_EQ(MaskBannerDate(text), clean.files[i]) << Shapes()[i].file;
  }
}

constexpr std::array<int, 8> kNone = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 8> kOneEach = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<int, 8> kNoTaxiway = {1, 1, 1, 1, 1, 1, 0, 1};

// The key line of the taxiway holds its "1" and then a megabyte.
const std::string kTaxiwayName = "LINE\r\n  5\r\n2A\r\n  8\r\n1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, CompletingDrawingTest,
    ::testing::Values(
        CompletingCase{"EmptyDrawing", "", "", kNone},
        CompletingCase{"BinaryNoise", BinaryNoise(60000, 1) + "\x1a" + BinaryNoise(100, 2), "",
                       kNone},
        CompletingCase{"NoiseAroundEntities", NoiseAroundDrawing(), FeatureDrawing(), kOneEach},
        CompletingCase{"MegabyteLineBefore", MegabyteLine() + "\r\n" + FeatureDrawing(),
                       FeatureDrawing(), kOneEach},
        CompletingCase{"MegabyteLinesInside", MegabyteHandles(), FeatureDrawing(), kOneEach},
        CompletingCase{"MegabyteLineAfter", FeatureDrawing() + MegabyteLine(), FeatureDrawing(),
                       kOneEach},
        CompletingCase{
            "MegabyteKeyLine",
            ReplaceFirst(FeatureDrawing(), kTaxiwayName,
                         "LINE\r\n  5\r\n2A\r\n  8\r\n1" + MegabyteLine() + "\r\n"),
            ReplaceFirst(FeatureDrawing(), kTaxiwayName, "LINE\r\n  5\r\n2A\r\n  8\r\n9\r\n"),
            kNoTaxiway}),
    [](const ::testing::TestParamInfo<CompletingCase>& param) { return param.param.name; });

// --- A drawing cut short anywhere. ---

TEST(FaultTest, TruncatedDrawingEndsCleanlyAtEveryCut) {
  std::string full = FeatureDrawing();
  for (std::size_t cut = 0; cut < full.size(); cut += 50) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    ScratchDir dir;
    RunResult run = RunGuarded(dir, AllOutputsCfg("out.bgc"), full.substr(0, cut));
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.signal, 0) << run.err;
    if (run.exitCode != 0) {
      ExpectClearFailure(run);
      continue;
    }
    EXPECT_EQ(run.err, "");
    for (const SyntaxShape& shape : Shapes())
      ExpectWellFormed(ReadBytes(dir.File(shape.file)), shape);
  }
}

// --- A configuration of noise. ---

TEST(FaultTest, ConfigurationOfNoiseNamesNoInput) {
  ScratchDir dir;
  RunResult run = RunGuarded(dir, BinaryNoise(20000, 3), FeatureDrawing());
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Input File is not specified in CFG File run.cfg\n");
  for (const SyntaxShape& shape : Shapes()) EXPECT_FALSE(FileExists(dir.File(shape.file)));
}

TEST(FaultTest, NoiseLinesAroundTheKeywordsChangeNothing) {
  // Noise and a megabyte line ahead of the keywords, noise behind a Ctrl-Z after them.
  CleanRun clean;
  ScratchDir dir;
  std::string cfg = BinaryNoise(20000, 4) + "\r\n" + MegabyteLine() + "\r\n" +
                    AllOutputsCfg("out.bgc") + "\x1a" + BinaryNoise(2000, 5);
  RunResult run = RunGuarded(dir, cfg, FeatureDrawing());
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (std::size_t i = 0; i < Shapes().size(); ++i) {
    EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File(Shapes()[i].file))), clean.files[i])
        << Shapes()[i].file;
  }
}

}  // namespace
}  // namespace runvane_test
