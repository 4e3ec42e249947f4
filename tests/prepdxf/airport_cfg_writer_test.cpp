// tarnook's CFG as prepdxf writes it: the bytes, the names tarnook would
// misread, and tarnook itself reading it without a word of warning.
#include "output/airport_cfg_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

const std::string kAirportCfg = Lines({
    "; tarnook configuration for airport.dxf, written by prepdxf",
    "; File names are relative to the folder tarnook is started in.",
    "; The drawing to convert",
    "INPUT airport.dxf",
    "; The Airport file to write",
    "AIRPORTOUT airport.apt",
    "; APRONS (layer 4): the Airport tool's colour 2 is Grey; a line APRTEXT NAME.BMP lays that "
    "texture instead",
    "APRCOLOR 2",
    "; APRONS 2 (layer 1): the Airport tool's colour 3 is Light Grey; a line APR2TEXT NAME.BMP "
    "lays that texture instead",
    "APR2COLOR 3",
    "; SURFACES (layer 2): the Airport tool's colour 10 is Yellow; a line SURTEXT NAME.BMP lays "
    "that texture instead",
    "SURCOLOR 10",
});

TEST(AirportCfgWriter, TarnookReadsWhatIsWritten) {
  ScratchDir dir;
  scenery::OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("airport-tarnook.cfg")));
  ASSERT_TRUE(prepdxf::WriteAirportCfg(out, "airport.dxf", prepdxf::AirportOutName("airport.dxf")));
  EXPECT_EQ(ReadBytes(dir.File("airport-tarnook.cfg")), kAirportCfg);

  // One apron, so that the Airport file has something to show.
  WriteBytes(dir.File("airport.dxf"),
             DxfDrawing(DxfPolyline("4", {{"0", "0"}, {"50", "0"}, {"50", "40"}}) + "  0"));
  RunResult run =
      RunProgram(TARNOOK_BINARY, {"--no-signal", "airport-tarnook.cfg"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // Every colour was given, so none was defaulted.
  EXPECT_EQ(run.out.find("not specified"), std::string::npos) << run.out;
  EXPECT_NE(ReadBytes(dir.File("airport.apt")).find("-point = 3 50 40\r\n"), std::string::npos);
}

TEST(AirportCfgWriter, NamesTarnookWouldMisreadAreRefused) {
  EXPECT_EQ(prepdxf::AirportOutName("work/ab.c.dxf"), "work/ab.c.apt");
  EXPECT_EQ(prepdxf::AirportCfgNamesProblem("airport.dxf", "airport.apt"), "");
  // INPUT comes first in tarnook's list: it would take the Airport file's
  // line for the drawing's.
  EXPECT_EQ(prepdxf::AirportCfgNamesProblem("input.dxf", "input.apt"),
            "the file name input.apt holds a keyword tarnook looks for first, and it would read "
            "the line as that one");
  EXPECT_EQ(prepdxf::AirportCfgNamesProblem("a.apt", "a.apt"),
            "OUT a.apt would be overwritten by its own .apt output: give OUT another extension");
  for (const auto& [drawing, airportOut] :
       {std::pair<std::string, std::string>{" lead.dxf", "lead.apt"},
        {"tab\there.dxf", "tab\there.apt"},
        {std::string(250, 'a') + ".dxf", std::string(250, 'a') + ".apt"},
        {"ok.dxf", "runs/Input/ok.apt"}}) {
    EXPECT_NE(prepdxf::AirportCfgNamesProblem(drawing, airportOut), "") << airportOut;
  }
  // "AIRPORTOUT " and the name fill a line of 255 characters at most.
  EXPECT_EQ(prepdxf::AirportCfgNamesProblem("a.dxf", std::string(240, 'a') + ".apt"), "");
  EXPECT_NE(prepdxf::AirportCfgNamesProblem("a.dxf", std::string(241, 'a') + ".apt"), "");
}

}  // namespace
