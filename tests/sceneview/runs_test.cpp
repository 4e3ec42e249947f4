// Whole runs of sceneview beside runvane and tarnook: the same counts on the
// demo airfield, the same fatal and run-time errors, inputs never
// overwritten, the usage text, large drawings and the Airport groups.
#include <gtest/gtest.h>

#include <filesystem>

#include "path_forms.h"
#ifndef _WIN32  // file size limits: POSIX only
#include "guarded_run.h"
#endif
#include "sceneview_run.h"
#include "text_pattern.h"

namespace {

using namespace sceneview_test;
namespace fs = std::filesystem;

const std::string kCfg = RunvaneCfg();

// Lines of printable ASCII, as every case's message shows: no control
// character but the line ends, no byte of 0x80 and above.
bool OnlyPrintableLines(const std::string& text) {
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if ((code < 32 && c != '\n') || code >= 127) return false;
  }
  return true;
}

std::string ProcessedLines(const std::string& console) {
  std::string lines;
  static const TextPattern processed("Processed:[^\n]*\n");
  for (const TextPattern::Match& match : processed.Every(console)) lines += match.groups[0];
  return lines;
}

TEST(SceneviewRunTest, CountsAsRunvaneCountsOnTheDemoAirfield) {
  ScratchDir dir;
  fs::copy(EXAMPLES_DIR, dir.path() / "examples");
  fs::create_directory(dir.path() / "out");
  RunResult translated = RunProgram(RUNVANE_BINARY, {"../examples/demo.cfg"}, dir.File("out"));
  RunResult drawn =
      RunProgram(SCENEVIEW_BINARY, {"../examples/demo.cfg", "demo.svg"}, dir.File("out"));
  ASSERT_EQ(translated.exitCode, 0);
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  // runvane counts once per output; the first of its three passes is the SCASM one.
  const std::string counts = ProcessedLines(drawn.out);
  EXPECT_EQ(counts.size() * 3, ProcessedLines(translated.out).size());
  EXPECT_EQ(ProcessedLines(translated.out).substr(0, counts.size()), counts);
  EXPECT_EQ(counts.find("Processed:      0"), std::string::npos);
}

// Each case: the CFG, the drawing and the picture's name; sceneview must
// end as runvane ends on the same CFG and drawing, names and values from
// them in their printable form.
struct FailureCase {
  const char* name;
  std::string cfg;
  std::string drawing;
};

TEST(SceneviewRunTest, FailsAsRunvaneFails) {
  const std::vector<FailureCase> cases = {
      {"mandatory keyword missing", Lines({"INPUT drawing.dxf", "OUTPUT out.sca"}), DxfDrawing("")},
      {"drawing missing", ReplacedText(kCfg, "drawing.dxf", "absent.dxf"), DxfDrawing("")},
      {"coordinate that is no number", kCfg, DxfDrawing(DxfLine("4", "1", "2", "12,5", "4"))},
      {"coordinate out of range", kCfg, DxfDrawing(DxfLine("4", "1", "2", "1e12", "4"))},
      {"coordinate wider than a dotted line's column", kCfg,
       DxfDrawing(DxfLine("5", "1", "2", "-123456789", "4"))},
      {"dot count of -1", kCfg + "NLDOTS -1\r\n", DxfDrawing(DxfLine("7", "0", "0", "9", "0"))},
      {"drawing name with controls",
       ReplacedText(kCfg, "drawing.dxf", "a\x1b]0;owned\a\xE2\x80\xAE.dxf"), DxfDrawing("")},
      {"coordinate with controls", kCfg,
       DxfDrawing(DxfLine("4", "1", "2", "12\x7f\xC2\x9B\x9b", "4"))},
      {"drawing's name cut", kCfg + Lines({"INPUT " + path_forms::DeepName("drawing.dxf")}),
       DxfDrawing("")},
      {"drawing's name holding a NUL",
       kCfg + Lines({std::string("INPUT drawing.dxf") + '\0' + ".bak"}), DxfDrawing("")},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir translator;
    WriteBytes(translator.File("run.cfg"), c.cfg);
    WriteBytes(translator.File("drawing.dxf"), c.drawing);
    RunResult expected = RunProgram(RUNVANE_BINARY, {"run.cfg"}, translator.path().string());
    ASSERT_NE(expected.exitCode, 0);

    // Every one of them is found before the picture is made: an earlier one stays.
    ScratchDir viewer;
    WriteBytes(viewer.File("picture.svg"), "earlier");
    RunResult run = DrawWithCfg(viewer, c.cfg, c.drawing);
    EXPECT_EQ(run.exitCode, expected.exitCode);
    EXPECT_EQ(run.err, expected.err);
    EXPECT_TRUE(OnlyPrintableLines(run.err)) << run.err;
    EXPECT_EQ(ReadBytes(viewer.File("picture.svg")), "earlier");
  }
}

TEST(SceneviewRunTest, MissingConfigurationEndsWithTheFatalLine) {
  ScratchDir dir;
  RunResult run = RunProgram(SCENEVIEW_BINARY, {"absent.cfg", "picture.svg"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - Unable to open configuration File absent.cfg\n");
  EXPECT_FALSE(FileExists(dir.File("picture.svg")));
}

// The picture never replaces the drawing or the CFG file; refused, or not
// creatable at all, it ends the run with the same fatal line.
TEST(SceneviewRunTest, NeverWritesOverTheDrawingOrTheConfiguration) {
  const std::string drawing = DxfDrawing(DxfLine("4", "1", "2", "3", "4"));
  for (const char* picture : {"drawing.dxf", "./run.cfg", "absent/picture.svg"}) {
    SCOPED_TRACE(picture);
    ScratchDir dir;
    WriteBytes(dir.File("run.cfg"), kCfg);
    WriteBytes(dir.File("drawing.dxf"), drawing);
    RunResult run = RunProgram(SCENEVIEW_BINARY, {"run.cfg", picture}, dir.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Fatal Error - Unable to write picture file " + std::string(picture) + "\n");
    EXPECT_EQ(ReadBytes(dir.File("drawing.dxf")), drawing);
    EXPECT_EQ(ReadBytes(dir.File("run.cfg")), kCfg);
  }
}

#ifndef _WIN32  // Windows takes longer paths only in its own prefixed form
// Both names are used whole: a picture name whose first 255 characters name
// the drawing is a picture of its own, beside the drawing.
TEST(SceneviewRunTest, NamesLongerThan255CharactersAreUsedWhole) {
  const std::string drawing = DxfDrawing(DxfLine("4", "1", "2", "3", "4"));
  const std::string picture = path_forms::NameCutTo("drawing.dxf", ".more.svg");
  for (const std::string& cfgName : {std::string("run.cfg"), path_forms::LongNameFor("run.cfg")}) {
    SCOPED_TRACE(cfgName);
    ScratchDir dir;
    WriteBytes(dir.File("run.cfg"), kCfg);
    WriteBytes(dir.File("drawing.dxf"), drawing);
    RunResult run = RunProgram(SCENEVIEW_BINARY, {cfgName, picture}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir.File("drawing.dxf")), drawing);
    EXPECT_EQ(ReadBytes(dir.File("drawing.dxf.more.svg")).substr(0, 5), "<?xml");
    EXPECT_NE(run.out.find("Picture written: " + picture + "\n"), std::string::npos) << run.out;
  }
}
#endif

TEST(SceneviewRunTest, WrongArgumentsOrHelpShowTheUsage) {
  ScratchDir dir;
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {}, {"run.cfg"}, {"--airport", "run.cfg"}, {"a", "b", "c"}}) {
    RunResult run = RunProgram(SCENEVIEW_BINARY, args, dir.path().string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("Usage: sceneview CFGFILE OUT.svg\n"), std::string::npos);
  }
  for (const char* help : {"--help", "-h"}) {
    RunResult run = RunProgram(SCENEVIEW_BINARY, {help}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: sceneview CFGFILE OUT.svg\n"), std::string::npos);
  }
}

// As runvane's: the title line alone, and no file read or written.
TEST(SceneviewRunTest, TheVersionIsTheTitleLine) {
  ScratchDir dir;
  RunResult run = RunProgram(SCENEVIEW_BINARY, {"--version"}, dir.path().string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Sceneview - SVG picture of what Runvane/Tarnook export version 1.5b\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(SceneviewRunTest, ALargeDrawingIsDrawnWithANote) {
  std::string entities;
  entities.reserve(200001 * 60);
  for (int i = 0; i <= 200000; ++i) entities += DxfLine("4", "0", "0", "1", "1");
  ScratchDir dir;
  RunResult run = DrawWithCfg(dir, kCfg, DxfDrawing(entities));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Note: 200001 entities to draw, more than 200000: the picture is large "
                         "and may be slow to show, and its shapes carry no titles\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("Processed: 200001 line(s)\n"), std::string::npos);
  const std::string picture = ReadBytes(dir.File("picture.svg"));
  EXPECT_EQ(picture.substr(picture.size() - 8), "</svg>\r\n");
  EXPECT_EQ(picture.find("<title>"), std::string::npos);
  EXPECT_NE(picture.find(">More than 200000 entities: the shapes carry no titles</text>"),
            std::string::npos);
}

#ifndef _WIN32
// A limit on the size of a file is met like a full disk: a write error with
// runvane's message, not an end by the signal.
TEST(SceneviewRunTest, FileSizeLimitIsAWriteError) {
  std::string entities;
  for (int i = 0; i < 200; ++i) entities += DxfLine("4", "0", "0", std::to_string(i), "1");
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"), kCfg);
  WriteBytes(dir.File("drawing.dxf"), DxfDrawing(entities));
  guarded_run::ChildConditions limited;
  limited.fileSizeLimit = 4096;
  RunResult run = guarded_run::RunProgramUnder(SCENEVIEW_BINARY, {"run.cfg", "picture.svg"},
                                               dir.path().string(), limited);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error writing picture.svg\n");
  EXPECT_EQ(run.out.find("Picture written"), std::string::npos);
}
#endif  // _WIN32

// Only a BglComp output: its layer order, second aprons first, taxiways last.
TEST(SceneviewRunTest, TheBglCompOutputDrawsInItsOwnOrder) {
  ScratchDir dir;
  const std::string cfg = ReplacedText(kCfg, "OUTPUT out.sca", "BGLCOMPOUTPUT out.bgc");
  RunResult run = DrawWithCfg(dir, cfg, DxfDrawing(""));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string picture = ReadBytes(dir.File("picture.svg"));
  std::size_t last = 0;
  for (const char* group : {"APRONS-2", "APRONS", "SURFACES", "TAXIWAYS-DOTTED-LINES",
                            "NIGHT-DOTTED-LINES", "LINES", "ROADS", "TAXIWAYS"}) {
    const std::size_t at = picture.find(std::string("<g id=\"") + group + "\"");
    ASSERT_NE(at, std::string::npos) << group;
    EXPECT_GT(at, last) << group;
    last = at;
  }
  EXPECT_NE(picture.find(">As the BglComp output has it: "), std::string::npos);
}

// The width as the first output writes it: cut to six characters, except in
// the Scenery Maker roads; a width that is no number is drawn 1 m wide.
TEST(SceneviewRunTest, StrokesTakeTheWidthAsWritten) {
  struct Case {
    const char* output;
    const char* width;
    const char* stroke;
    const char* legend;
  };
  const Case cases[] = {
      {"OUTPUT out.sca", "1234567", "123456", "ROADWIDTH 1234567 m"},
      {"SMOUTPUT out.sm", "1234567", "1234567", "ROADWIDTH 1234567 m"},
      {"BGLCOMPOUTPUT out.bgc", "1234567", "123456", "ROADWIDTH 1234567 m"},
      {"OUTPUT out.sca", "wide", "1", "ROADWIDTH wide m (not a width in metres, drawn 1 m wide)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " " + c.width);
    ScratchDir dir;
    const std::string cfg =
        ReplacedText(kCfg, "OUTPUT out.sca", c.output) + "ROADWIDTH " + c.width + "\r\n";
    // A road longer than its widths, which are drawn as they are.
    RunResult run = DrawWithCfg(dir, cfg, DxfDrawing(DxfLine("3", "0", "0", "2000000", "0")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string picture = ReadBytes(dir.File("picture.svg"));
    EXPECT_NE(picture.find(std::string(R"(stroke-width=")") + c.stroke +
                           R"(" stroke-linecap="round">)" + "\r\n<line x1=\"0\""),
              std::string::npos);
    EXPECT_NE(picture.find(std::string(", ") + c.legend + "</text>"), std::string::npos);
  }
}

// A drawing as today's CAD programs save it: an R2000 header, an apron as an
// LWPOLYLINE. The picture of it is empty, and sceneview says why as the
// translator of the same CFG does, on stderr, and still draws.
const std::string kModernDrawing =
    Lines({"  0", "SECTION", "  2", "HEADER",     "  9", "$ACADVER", "  1", "AC1015",
           "  0", "ENDSEC",  "  0", "SECTION",    "  2", "ENTITIES", "  0", "LWPOLYLINE",
           "  5", "2F",      "100", "AcDbEntity", "  8", "4",        "100", "AcDbPolyline",
           " 90", "3",       " 70", "1",          " 10", "0.0",      " 20", "0.0",
           " 10", "40.0",    " 20", "0.0",        " 10", "40.0",     " 20", "25.0",
           "  0", "ENDSEC",  "  0", "EOF"});

TEST(SceneviewRunTest, WarnsOfADrawingOutsideTheLayoutAsTheTranslatorDoes) {
  const std::string warning =
      "Warning: drawing.dxf is a DXF of version AC1015; only R12 drawings in the fixed layout "
      "are read. Convert it with prepdxf first.\n";
  struct Case {
    const char* name;
    const char* translator;
    std::string cfg;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"runvane", RUNVANE_BINARY, kCfg, {}},
      {"tarnook",
       TARNOOK_BINARY,
       Lines(
           {"INPUT drawing.dxf", "AIRPORTOUT out.apt", "APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"}),
       {"--airport"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir translator;
    WriteBytes(translator.File("run.cfg"), c.cfg);
    WriteBytes(translator.File("drawing.dxf"), kModernDrawing);
    RunResult expected = RunProgram(c.translator, {"run.cfg"}, translator.path().string());
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_EQ(expected.err, warning);

    ScratchDir viewer;
    RunResult run = DrawWithCfg(viewer, c.cfg, kModernDrawing, c.options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, warning);
    const std::string picture = ReadBytes(viewer.File("picture.svg"));
    EXPECT_EQ(picture.substr(picture.size() - 8), "</svg>\r\n");
  }
}

const std::string kAirportCfg =
    Lines({"INPUT drawing.dxf", "AIRPORTOUT out.apt", "APRTEXT CONCRETE.BMP", "APR2COLOR 7"});

TEST(SceneviewRunTest, AirportGroupsInTheirColoursOrTextures) {
  ScratchDir dir;
  const std::string drawing =
      DxfDrawing(DxfPolyline("4", {{"0", "0"}, {"10", "0"}, {"10", "10"}}) +
                 DxfPolyline("1", {{"20", "0"}, {"30", "0"}, {"30", "10"}}) +
                 DxfPolyline("2", {{"0", "20"}, {"10", "20"}, {"10", "30"}}));
  RunResult run = DrawWithCfg(dir, kAirportCfg, drawing, {"--airport"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // tarnook's own warnings for the two missing colours.
  EXPECT_NE(run.out.find("Surface Color not specified, defaulting to Yellow\n"), std::string::npos);
  const std::string picture = ReadBytes(dir.File("picture.svg"));
  for (
      const char* line : {
          R"re(<g id="APRONS" fill="url(#texture)">)re",
          R"(<g id="APRONS-2" fill="#ff00ff">)",
          R"(<g id="SURFACES" fill="#ffff00">)",
          R"(<text x="844" y="96" font-size="14">APRONS (Airport layer 6): 1 polygon(s)</text>)",
          R"(<text x="844" y="113" font-size="11">APRTEXT CONCRETE.BMP (a texture: drawn hatched)</text>)",
          R"(<text x="844" y="157" font-size="11">APR2COLOR 7 (not a colour the picture knows)</text>)",
          R"(<text x="844" y="201" font-size="11">SURCOLOR 10 (default)</text>)",
      }) {
    EXPECT_NE(picture.find(std::string(line) + "\r\n"), std::string::npos) << line;
  }
}

TEST(SceneviewRunTest, AirportFailuresEndAsTarnookEnds) {
  const std::vector<FailureCase> cases = {
      {"drawing missing", Lines({"INPUT absent.dxf", "AIRPORTOUT out.apt"}), DxfDrawing("")},
      {"output missing", Lines({"INPUT drawing.dxf"}), DxfDrawing("")},
      {"coordinate that is no number", kAirportCfg,
       DxfDrawing(DxfPolyline("1", {{"1", "2"}, {"3,5", "4"}}))},
      {"drawing name with controls", Lines({"INPUT \x1b[2J\x9b.dxf", "AIRPORTOUT out.apt"}),
       DxfDrawing("")},
      {"drawing's name cut", kAirportCfg + Lines({"INPUT " + path_forms::DeepName("drawing.dxf")}),
       DxfDrawing("")},
      {"drawing's name holding a NUL",
       kAirportCfg + Lines({std::string("INPUT drawing.dxf") + '\0' + ".bak"}), DxfDrawing("")},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir converter;
    WriteBytes(converter.File("run.cfg"), c.cfg);
    WriteBytes(converter.File("drawing.dxf"), c.drawing);
    RunResult expected = RunProgram(TARNOOK_BINARY, {"run.cfg"}, converter.path().string());
    ASSERT_EQ(expected.exitCode, 8);

    ScratchDir viewer;
    WriteBytes(viewer.File("picture.svg"), "earlier");
    RunResult run = DrawWithCfg(viewer, c.cfg, c.drawing, {"--airport"});
    EXPECT_EQ(run.exitCode, 8);
    EXPECT_EQ(run.err, expected.err);
    EXPECT_TRUE(OnlyPrintableLines(run.err)) << run.err;
    EXPECT_EQ(ReadBytes(viewer.File("picture.svg")), "earlier");
  }
}

}  // namespace
