// Input that would make a run hang, take all memory, reach the network or
// read what it should not: each ends quickly with exit 2 and a clear error,
// OUT never created.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

#include "blocked_run.h"

namespace {

using namespace prepdxf_test;
namespace fs = std::filesystem;

// Pads the group code with leading spaces to three characters, so 0 becomes "  0" and 70 becomes "
// 70". The padding matters beyond looks: cases below search the finished text for "  0\nENDSEC"
// and "  0\nLINE". The min() keeps the unsigned subtraction from wrapping round for a code longer
// than three digits.
std::string Pair(int code, std::string_view value) {
  std::string text = std::to_string(code);
  return std::string(3 - std::min<std::size_t>(3, text.size()), ' ') + text + "\n" +
         std::string(value) + "\n";
}

// `extra` must be whole pairs, as it goes in verbatim between the block name and the insertion
// point. One case passes codes 70 and 71 this way, the column and row counts of an insert.
std::string Insert(std::string_view block, std::string_view extra = "") {
  return Pair(0, "INSERT") + Pair(8, "0") + Pair(2, block) + std::string(extra) + Pair(10, "0") +
         Pair(20, "0") + Pair(30, "0");
}

// A drawing with HEADER, the blocks "B0" (one line) to "B<levels-1>", each
// inserting the one below `fan` times, and one insert of the top block.
std::string NestedBlocks(int levels, int fan, std::string_view topInsertExtra = "") {
  // The line count is fan to the power of levels - 1: NestedBlocks(4, 10) draws 10 * 10 * 10 =
  // 1000 lines, while the text grows only with levels * fan. `levels` must be at least 1, or the
  // final insert would name a block "B-1".
  std::string text = Pair(0, "SECTION") + Pair(2, "HEADER") + Pair(9, "$ACADVER") +
                     Pair(1, "AC1009") + Pair(0, "ENDSEC") + Pair(0, "SECTION") + Pair(2, "BLOCKS");
  // Blocks are written from the bottom up, so each one inserts only a block already defined above
  // it.
  for (int level = 0; level < levels; ++level) {
    text += Pair(0, "BLOCK") + Pair(8, "0") + Pair(2, "B" + std::to_string(level)) + Pair(70, "0") +
            Pair(10, "0") + Pair(20, "0") + Pair(30, "0");
    if (level == 0) {
      // The one real entity lies on layer "5", not on the "0" of the blocks and inserts; the test
      // that reads a converted drawing back looks for it there.
      text += Pair(0, "LINE") + Pair(8, "5") + Pair(10, "0") + Pair(20, "0") + Pair(30, "0") +
              Pair(11, "1") + Pair(21, "1") + Pair(31, "0");
    }
    // The test of `level` inside the loop condition leaves B0 without inserts, as there is no
    // block below it.
    for (int i = 0; level > 0 && i < fan; ++i) text += Insert("B" + std::to_string(level - 1));
    text += Pair(0, "ENDBLK") + Pair(8, "0");
  }
  text += Pair(0, "ENDSEC") + Pair(0, "SECTION") + Pair(2, "ENTITIES") +
          Insert("B" + std::to_string(levels - 1), topInsertExtra) + Pair(0, "ENDSEC") +
          Pair(0, "EOF");
  return text;
}

// One drawing to be refused. `drawing` is a function, so the text is built when its test runs and
// not while the table is initialised. `options` follow IN and OUT on the command line, and
// `errorPart` may stand anywhere in stderr.
struct HostileCase {
  const char* label;
  std::function<std::string()> drawing;
  std::vector<std::string> options;
  const char* errorPart;
};

// RowsAndColumns expects 16000000 from 2000 * 2000 = 4000000 copies of B1, thus 4 for each copy.
// B1 draws only two lines, so the expected figure fits a count that includes its two inserts as
// well.
const HostileCase kHostile[] = {
    // Seven levels of ten: 10 million entities from a 3 KB drawing.
    {"BlockBomb", [] { return NestedBlocks(8, 10); }, {}, "which GDAL holds in memory at once"},
    {"ManyInsertsInAll",
     [] {
       // With the 30 inserts added below, B3 is inserted 31 times at 1000 lines each. No single
       // insert comes near the limit of 50000, so the case depends on a total kept over all
       // inserts. The 31000 lines alone would not pass it either; the inserts nested inside have
       // to count too.
       std::string text = NestedBlocks(4, 10);
       std::string more;
       for (int i = 0; i < 30; ++i) more += Insert("B3");
       // The last ENDSEC closes ENTITIES, so searching from the end puts the new inserts among the
       // entities and not in HEADER or BLOCKS.
       return text.insert(text.rfind("  0\nENDSEC"), more);
     },
     {"--max-entities", "50000"},
     "more than the limit of 50000"},
    {"RowsAndColumns",
     [] { return NestedBlocks(2, 2, Pair(70, "2000") + Pair(71, "2000")); },
     {},
     "one insert of block \"B1\" gives 16000000 entities"},
    {"NestedTooDeep", [] { return NestedBlocks(150, 1); }, {}, "nested more than 100 deep"},
    {"InsertedWithinItself",
     [] {
       std::string text = NestedBlocks(3, 1);
       // B0 now inserts B2, which inserts B1, which inserts B0.
       std::size_t line = text.find("  0\nLINE");
       // The first LINE in the text is the one in B0, so inserting before it lands inside that
       // block's body.
       return text.insert(line, Insert("B2"));
     },
     {},
     "is inserted within itself"},
    {"PlainLimit", [] { return LinesOnLayers(12); }, {"--max-entities", "10"}, "limit of 10"},
    {"GroupCodeNoNumber",
     [] {
       // Lines alternate between group code and value, so "  X" stands where a code is due.
       return LfDrawing(LfLines({"  0", "LINE", "  X", "0"}));
     },
     {},
     "the group code \"  X\" is not a whole number"},
    {"CutInAPair",
     [] {
       // Seven lines, an odd number, leave the last group code without a partner. The text is not
       // wrapped by LfDrawing, as anything after it would supply the missing value.
       return LfLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", "  8"});
     },
     {},
     "ends after the group code on line 7, without its value"},
    {"LoneCarriageReturnAtTheEnd",
     [] { return std::string("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r"); },
     {},
     "lone carriage return"},
    {"ZeroByte",
     [] {
       // The explicit length of 3 is needed: built from the literal alone, the string would end at
       // the zero byte and hold just "A".
       return LfDrawing(LfLines({"  0", "LINE", "  8", std::string("A\0B", 3)}));
     },
     {},
     "zero byte"},
    // GDAL waits for ever at the end of this one: a HEADER without its
    // ENDSEC, the entities, and a lone CR after the EOF marker.
    {"HeaderLeftOpen",
     [] {
       return Lines({"  0", "SECTION", "  2",     "HEADER", "  9",      "$INSUNITS", " 70",
                     "6",   "  0",     "SECTION", "  2",    "ENTITIES", "  0",       "LINE",
                     "  8", "1",       " 10",     "0",      " 20",      "0",         " 11",
                     "50",  " 21",     "0",       "  0",    "ENDSEC",   "  0"}) +
              "EOF\r";
     },
     {},
     "line 10: a section begins inside the HEADER section begun on line 2, which has no ENDSEC"},
    {"EntitiesLeftOpen",
     [] {
       // EOF comes straight after the last entity, where the ENDSEC of the section should be.
       return Lines({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", "  8", "1", " 10", "0",
                     " 20", "0", " 11", "50", " 21", "0", "  0", "EOF"});
     },
     {},
     "the drawing ends inside the ENTITIES section begun on line 2, which has no ENDSEC"},
};

class HostileDrawingTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileDrawingTest, EndsWithExit2AndNoOut) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), GetParam().drawing());
  std::vector<std::string> args{"in.dxf", "out.dxf"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  // The 30 seconds are the harness's own limit. Reaching it sets timedOut, which tells a hang
  // apart from a refusal with the wrong exit code.
  RunResult run = RunProgramWithTimeout(PREPDXF_BINARY, args, dir.path().string(), 30);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  // rfind with position 0 can match only at the very start, so the error has to be the first thing
  // on stderr.
  EXPECT_EQ(run.err.rfind("Error: cannot read drawing in.dxf", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
  // Comparing the whole folder, rather than looking for out.dxf, also catches a temporary file
  // left behind.
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"in.dxf"});
}

// The label becomes part of the test's name, so GoogleTest needs each one to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileDrawingTest, testing::ValuesIn(kHostile),
                         [](const auto& param) { return std::string(param.param.label); });

// The counterpart of the refusals: nesting as such must still convert. All inserts sit at 0,0, so
// the result is 1000 copies of the same line, and the count also shows that duplicates are kept.
TEST(HostileDrawing, BlocksWithinTheLimitsAreInserted) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), NestedBlocks(4, 10));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--units", "metres"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "5").segments.size(), 1000u);
}

TEST(HostileDrawing, GdalLoopingReproEndsWithExit2) {
  const std::string repro = REPRO_DIR "/gdal-loops-324b.dxf";
  if (!FileExists(repro)) GTEST_SKIP() << "no " << repro;
  ScratchDir dir;
  // IN lies outside the scratch folder, which is why that folder must be empty after the run. The
  // error has to be the one about the group code, not the watchdog's message, although --timeout
  // is given.
  RunResult run = RunProgramWithTimeout(PREPDXF_BINARY, {repro, "out.dxf", "--timeout", "2"},
                                        dir.path().string(), 30);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("is not a whole number"), std::string::npos) << run.err;
  EXPECT_TRUE(FolderNames(dir.path()).empty());
  // Listing layers is a separate way into the drawing and has to end the same way, so it is run on
  // the same input.
  RunResult listing = RunProgramWithTimeout(
      PREPDXF_BINARY, {repro, "--list-layers", "--map", "airport", "--timeout", "2"},
      dir.path().string(), 30);
  EXPECT_FALSE(listing.timedOut);
  EXPECT_EQ(listing.exitCode, 2) << listing.err;
}

TEST(HostileDrawing, WatchdogEndsARunThatMakesNoProgress) {
  // A shapefile whose table is a pipe: GDAL waits for ever opening it. The
  // message shows IN's name in its printable form.
  for (const auto& [name, shown] : {std::pair<std::string, std::string>{"site", "site"},
                                    {"site\x1b]0;owned\a", "site\\U+001B]0;owned\\U+0007"}}) {
    ScratchDir dir;
    WriteBytes(dir.File(name + ".shp"), ReadBytes(FIXTURES_DIR "/prepdxf/square.shp"));
    WriteBytes(dir.File(name + ".shx"), ReadBytes(FIXTURES_DIR "/prepdxf/square.shx"));
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    ASSERT_EQ(mkfifo(dir.File(name + ".dbf").c_str(), 0644), 0);
    WriteBytes(dir.File("out.dxf"), EarlierOutput());
    RunResult run = RunProgramWithTimeout(
        PREPDXF_BINARY, {name + ".shp", "out.dxf", "--timeout", "1"}, dir.path().string(), 30);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 2);
    // In the second round the name holds an escape sequence and a bell, which a terminal would act
    // on if they were printed raw. The files on disk keep the raw name; only the message shows the
    // code points.
    EXPECT_NE(run.err.find("Error: reading drawing " + shown + ".shp made no progress for 1 s"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(dir.File("out.dxf")), EarlierOutput());
    EXPECT_EQ(FolderNames(dir.path()),
              (std::vector<std::string>{"out.dxf", name + ".dbf", name + ".shp", name + ".shx"}));
  }
}

TEST(HostileDrawing, WatchdogTakesTheTemporaryFileAlong) {
  // A million entities in one insert, let through by a raised limit: GDAL
  // makes them all inside one read, long after the temporary file was made.
  ScratchDir dir;
  // Seven levels of ten give 10^6 lines. The earlier out.dxf is there to show that a run ended
  // halfway leaves existing output as it was.
  WriteBytes(dir.File("in.dxf"), NestedBlocks(7, 10));
  WriteBytes(dir.File("out.dxf"), EarlierOutput());
  RunResult run = RunProgramWithTimeout(
      PREPDXF_BINARY, {"in.dxf", "out.dxf", "--max-entities", "100000000", "--timeout", "1"},
      dir.path().string(), 60);
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.err.find("made no progress for 1 s"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(dir.File("out.dxf")), EarlierOutput());
  // Any third name here would be the temporary file, left over when the watchdog ended the run.
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"in.dxf", "out.dxf"}));
}

// One IN that is no ordinary drawing file. Unlike HostileCase, the input is made on disk by a
// function, as pipes, folders and device nodes cannot be given as text.
struct OddInput {
  const char* label;
  // Makes IN in the folder and returns its name; empty when it cannot be made.
  std::function<std::string(const ScratchDir&)> make;
  const char* errorPart;
};

// `source` goes into the XML unescaped, so it must not contain characters such as & or <.
std::string Vrt(std::string_view source) {
  return "<OGRVRTDataSource><OGRVRTLayer name=\"x\"><SrcDataSource>" + std::string(source) +
         "</SrcDataSource></OGRVRTLayer></OGRVRTDataSource>\n";
}

const OddInput kOddInputs[] = {
    {"Pipe",
     [](const ScratchDir& dir) {
       return mkfifo(dir.File("in.dxf").c_str(), 0644) == 0 ? "in.dxf" : "";
     },
     "IN in.dxf is a pipe, not a regular file"},
    {"FolderOfNoShapefiles",
     [](const ScratchDir& dir) { return fs::create_directory(dir.File("in")) ? "in" : ""; },
     "cannot read drawing in"},
    {"FolderHoldingAPipe",
     [](const ScratchDir& dir) {
       // The pipe is named .shp so that it passes for one of the shapefiles a folder is read for.
       fs::create_directory(dir.File("in"));
       return mkfifo(dir.File("in/site.shp").c_str(), 0644) == 0 ? "in" : "";
     },
     "the folder in holds a pipe, in/site.shp, which is no regular file"},
    {"DeviceNode",
     [](const ScratchDir& dir) {
       // A zero device of our own, which never ends; made only where allowed.
       return mknod(dir.File("zero").c_str(), S_IFCHR | 0444, makedev(1, 5)) == 0 ? "zero" : "";
     },
     "IN zero is a device"},
    {"PipeInsideVrt",
     [](const ScratchDir& dir) {
       // IN itself is a regular file here; the pipe is met only through the source it names, so a
       // check of IN alone would not find it.
       if (mkfifo(dir.File("pipe.geojson").c_str(), 0644) != 0) return "";
       WriteBytes(dir.File("in.vrt"), Vrt("pipe.geojson"));
       return "in.vrt";
     },
     "cannot read drawing in.vrt"},
    {"ArchiveThatIsAPipe",
     [](const ScratchDir& dir) {
       // The name returned is a GDAL path into an archive, not a file in the folder. The check has
       // to take z.zip out of it to see the pipe.
       return mkfifo(dir.File("z.zip").c_str(), 0644) == 0 ? "/vsizip/z.zip/x.geojson" : "";
     },
     "the archive z.zip of IN is a pipe"},
    {"StandardInput", [](const ScratchDir&) { return "/vsistdin/"; }, "local files"},
};

class OddInputTest : public testing::TestWithParam<OddInput> {};

TEST_P(OddInputTest, RefusedWithoutHanging) {
  ScratchDir dir;
  std::string in = GetParam().make(dir);
  if (in.empty()) GTEST_SKIP() << "cannot be made here";
  // Converting, listing and listing with a map each have to refuse IN by themselves, with the same
  // error part.
  const std::vector<std::vector<std::string>> runs = {
      {in, "out.dxf"}, {in, "--list-layers"}, {in, "--list-layers", "--map", "airport"}};
  for (const std::vector<std::string>& args : runs) {
    RunResult run = RunProgramWithTimeout(PREPDXF_BINARY, args, dir.path().string(), 30);
    EXPECT_FALSE(run.timedOut) << args.back();
    EXPECT_EQ(run.exitCode, 2) << args.back() << run.err;
    EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
  }
  EXPECT_FALSE(FileExists(dir.File("out.dxf")));
}

INSTANTIATE_TEST_SUITE_P(Cases, OddInputTest, testing::ValuesIn(kOddInputs),
                         [](const auto& param) { return std::string(param.param.label); });

// A listening socket on the loopback; it tells whether anyone connected.
class Listener {
 public:
  // The address leaves the port at 0, so the kernel picks a free one and getsockname reads it back
  // for Url(). If any step fails, fd_ becomes -1 and Ready() is false; a failed socket() ends
  // there too, since bind then fails. SOCK_NONBLOCK lets AnyoneConnected() return at once when
  // nobody is waiting.
  Listener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ready() const { return fd_ >= 0; }
  std::string Url(std::string_view file) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::string(file);
  }
  // The kernel completes connections into the listen queue by itself, so one made during a run is
  // still found after the run has ended. Each call takes one connection off the queue.
  bool AnyoneConnected() {
    int connection = accept(fd_, nullptr, nullptr);
    if (connection < 0) return false;
    close(connection);
    return true;
  }

 private:
  int fd_;
  int port_ = 0;
};

TEST(HostileDrawing, NetworkIsNeverReached) {
  Listener listener;
  if (!listener.Ready()) GTEST_SKIP() << "no loopback socket here";
  ScratchDir dir;
  WriteBytes(dir.File("url.vrt"), Vrt(listener.Url("x.geojson")));
  WriteBytes(dir.File("curl.vrt"), Vrt("/vsicurl/" + listener.Url("x.geojson")));
  // A GML file whose schema lies on the network.
  WriteBytes(dir.File("remote.gml"),
             "<?xml version=\"1.0\"?>\n<ogr:FeatureCollection "
             "xmlns:ogr=\"http://ogr.maptools.org/\" xmlns:gml=\"http://www.opengis.net/gml\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""
             "http://ogr.maptools.org/ " +
                 listener.Url("remote.xsd") +
                 "\"><gml:featureMember><ogr:x><ogr:geometryProperty><gml:LineString>"
                 "<gml:coordinates>0,0 1,1</gml:coordinates></gml:LineString>"
                 "</ogr:geometryProperty></ogr:x></gml:featureMember></ogr:FeatureCollection>\n");
  // The address is tried directly, through GDAL's /vsicurl/, chained behind /vsizip/, and hidden
  // inside files that are themselves local.
  for (const std::string& in :
       {listener.Url("x.geojson"), "/vsicurl/" + listener.Url("x.geojson"),
        "/vsizip//vsicurl/" + listener.Url("z.zip") + "/x.geojson", std::string("url.vrt"),
        std::string("curl.vrt"), std::string("remote.gml")}) {
    RunResult run = RunProgramWithTimeout(PREPDXF_BINARY, {in, "out.dxf"}, dir.path().string(), 30);
    EXPECT_FALSE(run.timedOut) << in;
    // The GML file holds its own geometry, so it may convert without its schema; only the absence
    // of a connection is required of it. It stays last in the list, as an out.dxf it writes would
    // fail the check of a later input.
    if (in != "remote.gml") {
      EXPECT_EQ(run.exitCode, 2) << in << run.err;
      EXPECT_FALSE(FileExists(dir.File("out.dxf"))) << in;
    }
    EXPECT_FALSE(listener.AnyoneConnected()) << in;
  }
}

}  // namespace

namespace {

using namespace prepdxf_test;

// The finest step cuts a circle into 3600 pieces; a finer one is refused
// before anything is read.
TEST(HostileDrawing, ArcStepHasAFloor) {
  ScratchDir dir;
  WriteBytes(
      dir.File("in.dxf"),
      LfDrawing(LfLines({"  0", "CIRCLE", "  8", "4", " 10", "0", " 20", "0", " 40", "100000"})));
  RunResult run = RunPrepdxf({"in.dxf", "out.dxf", "--arc-step", "0.1"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  LayerContent back = ReadBack(dir.File("out.dxf"), "4");
  ASSERT_EQ(back.areas.size(), 1u);
  // 360 / 0.1 = 3600 points. With a radius of 100000 neighbours lie about 174.5 units apart, far
  // enough that rounding does not merge them.
  EXPECT_EQ(back.areas[0].size(), 3600u);
  // 5e-324 is the smallest positive double: it passes a test for "greater than zero", yet 360
  // divided by it overflows to infinity. Exit code 1 marks a refused option, against 2 for a
  // drawing that cannot be read.
  for (const char* step : {"0.09", "1e-9", "5e-324"}) {
    RunResult finer = RunPrepdxf({"in.dxf", "finer.dxf", "--arc-step", step}, dir.path().string());
    EXPECT_EQ(finer.exitCode, 1) << step;
    EXPECT_NE(finer.err.find("--arc-step needs degrees from 0.1 to 90"), std::string::npos);
    EXPECT_FALSE(FileExists(dir.File("finer.dxf")));
  }
}

}  // namespace

namespace {

using namespace prepdxf_test;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
// Clang reports the sanitizer through __has_feature, GCC through the macro tested above. The call
// stands inside this branch because a preprocessor without __has_feature could not parse it.
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(HostileDrawing, RunningOutOfMemoryIsReported) {
  // The sanitizer's shadow memory does not fit under an address space limit.
  if (kAddressSanitizer) GTEST_SKIP() << "not under AddressSanitizer";
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"), NestedBlocks(7, 10));
  WriteBytes(dir.File("out.dxf"), EarlierOutput());
  // ulimit -v counts in KiB, so a million lines would have about 307 bytes each, with the program
  // itself included. The raised --max-entities keeps the entity limit from refusing the drawing
  // first. exec replaces the shell, so the limit and the exit status belong to prepdxf itself.
  RunResult run = RunShell("ulimit -v 300000; exec \"$P\" in.dxf out.dxf --max-entities 100000000",
                           dir.path().string());
  // GDAL's own code may crash rather than throw when memory runs out.
  EXPECT_EQ(run.exitCode, 2) << run.err;
  // Either message is accepted, but it must open stderr, and the exit code is 2 in both cases.
  EXPECT_TRUE(run.err.find("Error: out of memory reading drawing in.dxf") == 0 ||
              run.err.find("Error: reading drawing in.dxf crashed inside GDAL") == 0)
      << run.err;
  EXPECT_EQ(ReadBytes(dir.File("out.dxf")), EarlierOutput());
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"in.dxf", "out.dxf"}));
}

}  // namespace

namespace {

using namespace prepdxf_test;

// A quarter of a circle 10,000 km across, at most a metre a piece, would be
// 15.7 million pieces; the pieces of one arc have a ceiling instead.
TEST(HostileDrawing, LongestPieceHasACeilingPerArc) {
  ScratchDir dir;
  WriteBytes(dir.File("in.dxf"),
             LfDrawing(LfLines({"  0", "ARC", "  8", "4", " 10", "0", " 20", "0", " 40", "10000000",
                                " 50", "0", " 51", "90"})));
  RunResult run = RunProgramWithTimeout(PREPDXF_BINARY, {"in.dxf", "out.dxf", "--max-segment", "1"},
                                        dir.path().string(), 60);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Warning: --max-segment would cut the longest arc of in.dxf into more "
                         "than 100000 pieces; its arcs are cut into pieces of up to 628.4 metres "
                         "instead\n"),
            std::string::npos)
      << run.out;
  // The 628.4 metres in the warning fit a whole circle of this radius, 62.83 million metres, cut
  // into 100000 pieces. The quarter drawn here is 15.7 million metres long and so gives about
  // 25000 segments. The lower bound shows that the arc is still cut finely and not just left
  // coarse.
  std::size_t segments = ReadBack(dir.File("out.dxf"), "4").segments.size();
  EXPECT_GT(segments, 20000u);
  EXPECT_LE(segments, 100000u);
}

}  // namespace
