// OUT is only ever a drawing prepdxf wrote: an existing file that is not one
// is refused unless --force is given, while prepdxf's own drawings, marked or
// from before the mark, are replaced by a re-run. The mark changes nothing
// for the programs that read the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "blocked_run.h"
#include "text_pattern.h"

namespace {

using namespace prepdxf_test;
namespace fs = std::filesystem;

// A drawing as today's CAD programs save it: R2010, in metres, an apron
// outline as a lightweight polyline.
const std::string kUserDrawing = LfLines(
    {"  0",    "SECTION",      "  2",       "HEADER",   "  9",        "$ACADVER",   "  1",
     "AC1024", "  9",          "$INSUNITS", " 70",      "6",          "  0",        "ENDSEC",
     "  0",    "SECTION",      "  2",       "ENTITIES", "  0",        "LWPOLYLINE", "  5",
     "2F",     "330",          "1F",        "100",      "AcDbEntity", "  8",        "APRON",
     "100",    "AcDbPolyline", " 90",       "4",        " 70",        "1",          " 10",
     "0",      " 20",          "0",         " 10",      "120",        " 20",        "0",
     " 10",    "120",          " 20",       "80",       " 10",        "0",          " 20",
     "80",     "  0",          "ENDSEC",    "  0",      "EOF"});

// What the translators must read on layer "4" once APRON of the user's drawing is mapped to it:
// one area with the four corners of the 120 by 80 outline, and no segments.
const LayerContent kApron{{{{0, 0}, {120, 0}, {120, 80}, {0, 80}}}, {}};

TEST(OutMark, SwappedArgumentsLeaveTheDrawingAlone) {
  ScratchDir dir;
  WriteBytes(dir.File("my-drawing.dxf"), kUserDrawing);
  // The first run makes a real prepdxf output, which then serves as IN for the swapped call. The
  // hint in the error depends on IN being such a drawing.
  RunResult first = RunPrepdxf({"my-drawing.dxf", "earlier-output.dxf", "--layer", "APRON=4"},
                               dir.path().string());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  RunResult swapped = RunPrepdxf({"earlier-output.dxf", "my-drawing.dxf"}, dir.path().string());
  EXPECT_EQ(swapped.exitCode, 3);
  EXPECT_EQ(swapped.out, "");
  // The part in brackets appears because IN is itself a drawing prepdxf wrote. The refusals in
  // ExistingOutTest, where IN is the user's drawing, end without it.
  EXPECT_EQ(swapped.err,
            "Error: OUT my-drawing.dxf exists and is no drawing prepdxf wrote: prepdxf replaces "
            "it only with --force (IN earlier-output.dxf is a drawing prepdxf wrote: are IN and "
            "OUT the wrong way round?)\n");
  // The refusal has to come before anything is written to OUT, so the drawing is compared byte for
  // byte.
  EXPECT_EQ(ReadBytes(dir.File("my-drawing.dxf")), kUserDrawing);
  // Also shows that the refused run leaves no additional file behind, such as a half-written
  // output.
  EXPECT_EQ(FolderNames(dir.path()),
            (std::vector<std::string>{"earlier-output.dxf", "my-drawing.dxf"}));
}

// One state of OUT before a run, and what the run must do with it.
struct ExistingOut {
  const char* label;
  // Makes out.dxf in the folder, where in.dxf is the user's drawing.
  std::function<void(const ScratchDir&)> make;
  // Whether --force is added to the command line.
  bool force;
  // True if the run must succeed and overwrite OUT, false if it must stop with exit code 3 and
  // leave OUT as it was.
  bool replaced;
};

void WriteOut(const ScratchDir& dir, const std::string& bytes) {
  WriteBytes(dir.File("out.dxf"), bytes);
}

// The user's drawing appears twice, with and without --force, to show that the option alone
// changes the outcome. The last two entries are prepdxf's own drawings, without and with the mark,
// and are replaced without --force.
const ExistingOut kExistingOuts[] = {
    {"UserDrawing", [](const ScratchDir& dir) { WriteOut(dir, kUserDrawing); }, false, false},
    {"UserDrawingForced", [](const ScratchDir& dir) { WriteOut(dir, kUserDrawing); }, true, true},
    {"EmptyFile", [](const ScratchDir& dir) { WriteOut(dir, ""); }, false, false},
    {"Notes", [](const ScratchDir& dir) { WriteOut(dir, "Stands 1-12 resurfaced\r\n"); }, false,
     false},
    // Another writer's R12 header begins as prepdxf's did, and goes on otherwise.
    {"OtherR12Writer",
     [](const ScratchDir& dir) {
       // Up to and including AC1009 this matches EarlierOutput(), which goes on with $HANDLING
       // where this one has $INSBASE. Recognising a drawing by its first lines or its version
       // alone would wrongly replace this file.
       WriteOut(dir, Lines({"  0",    "SECTION", "  2",      "HEADER", "  9", "$ACADVER", "  1",
                            "AC1009", "  9",     "$INSBASE", " 10",    "0.0", " 20",      "0.0",
                            " 30",    "0.0",     "  0",      "ENDSEC", "  0", "EOF"}));
     },
     false, false},
    // prepdxf's header with the line ends another program gave it.
    {"EarlierOutputWithLfLineEnds",
     [](const ScratchDir& dir) {
       // Only the carriage returns are removed, so the groups and values are still those of
       // prepdxf's drawing. It is refused all the same: the line ends count when an unmarked
       // drawing is recognised.
       std::string text = EarlierOutput();
       std::erase(text, '\r');
       WriteOut(dir, text);
     },
     false, false},
    {"LinkToUserDrawing",
     [](const ScratchDir& dir) {
       // The link target is relative and so resolves within the scratch folder. Reading out.dxf
       // later follows the link, which means the comparison covers the bytes of site.dxf.
       WriteBytes(dir.File("site.dxf"), kUserDrawing);
       fs::create_symlink("site.dxf", dir.File("out.dxf"));
     },
     false, false},
    {"EarlierOutput", [](const ScratchDir& dir) { WriteOut(dir, EarlierOutput()); }, false, true},
    {"MarkedOutput",
     [](const ScratchDir& dir) {
       // OUT is made by prepdxf itself, with the same arguments as the run under test. A failed
       // ASSERT in this lambda leaves only the lambda, and the test body goes on.
       RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--layer", "APRON=4"}, dir.path().string());
       ASSERT_EQ(run.exitCode, 0) << run.err;
       // 25 bytes are the whole mark: 3 for "999", 18 for the text and 2 for each of the two line
       // ends.
       ASSERT_EQ(ReadBytes(dir.File("out.dxf")).substr(0, 25), "999\r\nWritten by prepdxf\r\n");
     },
     false, true},
};

class ExistingOutTest : public testing::TestWithParam<ExistingOut> {};

TEST_P(ExistingOutTest, ReplacedOnlyWhenPrepdxfWroteItOrWithForce) {
  const ExistingOut& c = GetParam();
  // A second folder in which OUT does not exist beforehand gives the reference for what a replaced
  // OUT must hold.
  ScratchDir fresh;
  WriteBytes(fresh.File("in.dxf"), kUserDrawing);
  ASSERT_EQ(RunPrepdxf({"in.dxf", "out.dxf", "--layer", "APRON=4"}, fresh.path().string()).exitCode,
            0);
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), kUserDrawing);
  c.make(dir);
  // Both the bytes and the folder's names are taken after make() and before the run, since make()
  // may itself create files or run prepdxf.
  const std::string before = ReadBytes(dir.File("out.dxf"));
  const std::vector<std::string> names = FolderNames(dir.path());
  std::vector<std::string> args = {"in.dxf", "out.dxf", "--layer", "APRON=4"};
  if (c.force) args.push_back("--force");
  RunResult run = RunPrepdxf(args, dir.path().string());
  if (c.replaced) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Equal to the output of the fresh folder byte for byte, so nothing of the replaced file may
    // survive or influence the new one.
    EXPECT_EQ(ReadBytes(dir.File("out.dxf")), ReadBytes(fresh.File("out.dxf")));
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "4"), kApron);
  } else {
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err,
              "Error: OUT out.dxf exists and is no drawing prepdxf wrote: prepdxf replaces it "
              "only with --force\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(dir.File("out.dxf")), before);
  }
  // Holds for both outcomes: OUT existed before, so neither a replacement nor a refusal may add or
  // remove a name.
  EXPECT_EQ(FolderNames(dir.path()), names);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExistingOutTest, testing::ValuesIn(kExistingOuts),
                         [](const auto& param) { return std::string(param.param.label); });

// The same drawing with the mark and without it (as a hand-edited copy might
// be) gives the translators the same outputs, console and all, with no word
// about the layout; DXF readers and prepdxf itself read it.
TEST(OutMark, ReadPastByEveryReader) {
  ScratchDir dir;
  // A closed triangle and a single line, so that the comparison covers an area on layer "4" as
  // well as a segment on layer "1".
  WriteBytes(dir.File("in.dxf"),
             LfDrawing(LfLines({"  0", "LWPOLYLINE", "  8", "APRON", " 90", "3",   " 70",
                                "1",   " 10",        "0",   " 20",   "0",   " 10", "60",
                                " 20", "0",          " 10", "60",    " 20", "40"}) +
                       LfLines({"  0", "LINE", "  8", "TAXI", " 10", "5", " 20", "-10", " 11", "55",
                                " 21", "-10"})));
  RunResult prep = RunPrepdxf({"in.dxf", "marked.dxf", "--layer", "APRON=4", "--layer", "TAXI=1"},
                              dir.path().string());
  ASSERT_EQ(prep.exitCode, 0) << prep.err;
  const std::string marked = ReadBytes(dir.File("marked.dxf"));
  const std::string mark = "999\r\nWritten by prepdxf\r\n";
  // Asserted because the unmarked copy below is made by cutting off mark.size() bytes, which is
  // only right if the drawing starts with the mark.
  ASSERT_EQ(marked.substr(0, mark.size()), mark);

  struct Translation {
    std::string out, err, file;
  };
  // Runs both translators on one drawing. Each call has its own folder but the same file names, so
  // messages or outputs that name a file do not differ between the two calls.
  auto translate = [&](const std::string& drawing) {
    ScratchDir run;
    WriteBytes(run.File("drawing.dxf"), drawing);
    WriteBytes(run.File("runvane.cfg"),
               Lines({"INPUT drawing.dxf", "OUTPUT out.sca",     "DEGLAT 45",
                      "MINLAT 30",         "SECLAT 15",          "DEGLON 9",
                      "MINLON 12",         "SECLON 5",           "HEIGHT 120",
                      "APRCOLOR 3",        "APR2COLOR 1",        "SURCOLOR 2",
                      "SCALE 1",           "TLDOTS 5",           "LINCOLOR 4",
                      "ROTATION 0",        "NIGHTLINESCOLOR 15", "TAXYCOLOR 2",
                      "TAXYWIDTH 20",      "ROADWIDTH 10",       "ROADCOLOR 1"}));
    WriteBytes(run.File("tarnook.cfg"), Lines({"INPUT drawing.dxf", "AIRPORTOUT out.apt"}));
    RunResult runvane = RunProgram(RUNVANE_BINARY, {"runvane.cfg"}, run.path().string());
    RunResult tarnook = RunProgram(TARNOOK_BINARY, {"tarnook.cfg"}, run.path().string());
    EXPECT_EQ(runvane.exitCode, 0) << runvane.err;
    EXPECT_EQ(tarnook.exitCode, 0) << tarnook.err;
    // The run's time and the memory free, as the banner's date, differ from run to run.
    static const TextPattern measures("[0-9]+(\\.[0-9]+)? (seconds|Kbytes)");
    // The outputs of both programs are joined, as a difference in either is a failure. What
    // changes with each run is taken out first, or the comparison could fail by chance.
    return Translation{measures.ReplacedIn(runvane.out, "") + tarnook.out,
                       runvane.err + tarnook.err,
                       MaskBannerDate(ReadBytes(run.File("out.sca"))) +
                           MaskBannerDate(ReadBytes(run.File("out.apt")))};
  };
  Translation withMark = translate(marked);
  // The mark is one complete group, a code line and a value line, so the code and value pairs
  // after it stay in step once it is cut off.
  Translation without = translate(marked.substr(mark.size()));
  // Comparing the two runs would not notice a complaint made in both, so the marked run must also
  // have no error output at all.
  EXPECT_EQ(withMark.err, "");
  EXPECT_EQ(withMark.out, without.out);
  EXPECT_EQ(withMark.err, without.err);
  EXPECT_EQ(withMark.file, without.file);

  // The layers are already named "4" and "1", so no --layer is needed. Equal bytes show that a
  // second pass changes nothing and does not add a second mark.
  RunResult again =
      RunPrepdxf({"marked.dxf", "again.dxf", "--units", "metres"}, dir.path().string());
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(ReadBytes(dir.File("again.dxf")), marked);
  ScratchDir scratch;
  // The check with ezdxf runs only where that module can be imported. Elsewhere it is left out
  // without failing the test.
  if (RunProgram("/usr/bin/python3", {"-c", "import ezdxf"}, scratch.path().string()).exitCode ==
      0) {
    // The list is sorted, so the order of entities in the drawing does not matter. The apron went
    // in as LWPOLYLINE and is expected back as POLYLINE.
    RunResult ez =
        RunProgram("/usr/bin/python3",
                   {"-c",
                    "import sys, ezdxf; print(sorted(e.dxftype() + ' ' + e.dxf.layer for e in "
                    "ezdxf.readfile(sys.argv[1]).modelspace()))",
                    dir.File("marked.dxf")},
                   dir.path().string());
    EXPECT_EQ(ez.out, "['LINE 1', 'POLYLINE 4']\n") << ez.err;
  }
}

}  // namespace
