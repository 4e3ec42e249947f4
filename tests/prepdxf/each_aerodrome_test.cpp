// One drawing per aerodrome of a map: the files named from each one's
// codes, both translators run on their CFGs as written, the table of every
// aerodrome, and the run that could not write some of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "map_run.h"

namespace {

using namespace prepdxf_test;

const std::string kThree = kMapDir + "three.osm";

TEST(EachAerodrome, ADrawingAndBothCfgsForEachAerodrome) {
  ScratchDir dir;
  RunResult run =
      RunPrepdxf({kThree, "--map", "airport", "--each-aerodrome", "fields"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out,
            Lines({"Reading " + kThree,
                   "Kept for the end of the read: 7 features, 25 points (under 0.1 MB)",
                   "Aerodromes: 4 (2 areas, 2 points)", "Made the folder fields",
                   "File  Areas  Lines  Aerodrome", "n21       1      0  Charlie Strip (n21)",
                   "n24       -      -  Delta Meadow (n24): nothing to draw",
                   "LSZA      1      3  Alpha Field (LSZA)",
                   "BRV       2      0  Bravo International (BRV)",
                   "Written to fields: 3 drawings with their CFGs; 1 aerodrome with "
                   "nothing to draw; 0 not written"},
                  "\n"));
  EXPECT_EQ(run.err, "");
  const std::filesystem::path fields = dir.path() / "fields";
  EXPECT_EQ(
      FolderNames(fields),
      (std::vector<std::string>{"BRV-tarnook.cfg", "BRV.cfg", "BRV.dxf", "LSZA-tarnook.cfg",
                                "LSZA.cfg", "LSZA.dxf", "n21-tarnook.cfg", "n21.cfg", "n21.dxf"}));
  // Each drawing has its own origin: Alpha's runway lies about it.
  EXPECT_NE(ReadBytes((fields / "LSZA.cfg").string()).find("\r\nDEGLON 7\r\n"), std::string::npos);
  EXPECT_NE(ReadBytes((fields / "BRV.cfg").string()).find("\r\nDEGLON 10\r\n"), std::string::npos);
  for (const char* stem : {"n21", "LSZA", "BRV"}) {
    const std::string name = stem;
    RunResult scenery = RunProgram(RUNVANE_BINARY, {name + ".cfg"}, fields.string());
    EXPECT_EQ(scenery.exitCode, 0) << name << scenery.out << scenery.err;
    EXPECT_EQ(scenery.out.find("not found in CFG"), std::string::npos) << scenery.out;
    RunResult airport = RunProgram(TARNOOK_BINARY, {name + "-tarnook.cfg"}, fields.string());
    EXPECT_EQ(airport.exitCode, 0) << name << airport.out << airport.err;
    for (const char* output : {".sca", ".sm", ".bgc", ".apt"}) {
      EXPECT_TRUE(FileExists((fields / (name + output)).string())) << name << output;
    }
  }
}

// An aerodrome whose drawing cannot be put in place is said in the table
// and on stderr, the others are written, and the run ends with exit 3; a
// second run without --force writes none over the CFGs of the first.
TEST(EachAerodrome, FilesThatCannotBeWrittenEndWithExit3) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "fields" / "LSZA.dxf");
  const std::vector<std::string> args = {kThree, "--map", "airport", "--each-aerodrome", "fields"};
  RunResult run = RunPrepdxf(args, dir.path().string());
  EXPECT_EQ(run.exitCode, 3);
  const std::string table = run.out.substr(run.out.find("File "));
  EXPECT_EQ(table,
            Lines({"File  Areas  Lines  Aerodrome", "n21       1      0  Charlie Strip (n21)",
                   "n24       -      -  Delta Meadow (n24): nothing to draw",
                   "LSZA      -      -  Alpha Field (LSZA): not written",
                   "BRV       2      0  Bravo International (BRV)",
                   "Written to fields: 2 drawings with their CFGs; 1 aerodrome with "
                   "nothing to draw; 1 not written"},
                  "\n"));
  EXPECT_EQ(run.err,
            "Error: OUT fields/LSZA.dxf is a folder, not a regular file\n"
            "Error: 1 aerodrome's files could not be written (the errors above say why)\n");
  EXPECT_EQ(FolderNames(dir.path() / "fields"),
            (std::vector<std::string>{"BRV-tarnook.cfg", "BRV.cfg", "BRV.dxf", "LSZA.dxf",
                                      "n21-tarnook.cfg", "n21.cfg", "n21.dxf"}));

  const std::string cfg = ReadBytes(dir.File("fields/BRV.cfg"));
  RunResult again = RunPrepdxf(args, dir.path().string());
  EXPECT_EQ(again.exitCode, 3);
  EXPECT_NE(again.out.find("; 3 not written\n"), std::string::npos) << again.out;
  EXPECT_NE(again.err.find("Error: fields/BRV.cfg exists: prepdxf never overwrites it without "
                           "--force\n"),
            std::string::npos)
      << again.err;
  EXPECT_EQ(ReadBytes(dir.File("fields/BRV.cfg")), cfg);
}

// A DIR that is no folder, or cannot be made, ends the run before any
// aerodrome is drawn.
TEST(EachAerodrome, FolderThatCannotBeTaken) {
  ScratchDir dir;
  WriteBytes(dir.File("fields"), "notes\n");
  const struct {
    const char* folder;
    const char* err;
  } cases[] = {
      {"fields", "Error: --each-aerodrome fields is a file, not a folder\n"},
      {"missing/fields", "Error: --each-aerodrome missing/fields cannot be made\n"},
  };
  for (const auto& c : cases) {
    RunResult run =
        RunPrepdxf({kThree, "--map", "airport", "--each-aerodrome", c.folder}, dir.path().string());
    EXPECT_EQ(run.exitCode, 3) << c.folder;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out.find("File "), std::string::npos) << run.out;
  }
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"fields"});
  EXPECT_EQ(ReadBytes(dir.File("fields")), "notes\n");
}

#ifndef _WIN32
// The README's way of translating every airport of such a folder at once,
// as it stands there.
TEST(EachAerodrome, EveryAirportTranslatedInParallel) {
  ScratchDir dir;
  ASSERT_EQ(
      RunPrepdxf({kThree, "--map", "airport", "--each-aerodrome", "fields"}, dir.path().string())
          .exitCode,
      0);
  const std::string bin = std::filesystem::path(RUNVANE_BINARY).parent_path().string() + ":" +
                          std::filesystem::path(TARNOOK_BINARY).parent_path().string();
  RunResult recipe = RunProgram(
      "/bin/sh",
      {"-c", "PATH=\"" + bin + ":$PATH\"; cd fields && " +
                 "ls *.cfg | grep -v -- '-tarnook\\.cfg$' | xargs -P 8 -n 1 runvane --no-signal "
                 "> runvane.log && "
                 "ls *-tarnook.cfg | xargs -P 8 -n 1 tarnook --no-signal > tarnook.log"},
      dir.path().string());
  ASSERT_EQ(recipe.exitCode, 0) << recipe.out << recipe.err;
  for (const char* stem : {"n21", "LSZA", "BRV"}) {
    for (const char* output : {".sca", ".sm", ".bgc", ".apt"}) {
      EXPECT_TRUE(FileExists(dir.File(std::string("fields/") + stem + output))) << stem << output;
    }
  }
}
#endif

}  // namespace
