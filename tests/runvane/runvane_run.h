// Running the built runvane in a scratch folder, the CFG lines most tests
// share, and the expected frame of its output files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"
#include "text_pattern.h"

namespace runvane_test {

using namespace testing_support;

inline constexpr std::string_view kTitle =
    "Runvane - Dxf to SCASM/AirPort/SM Translator version 1.5b/Pmode";

// The reference point and altitude: every mandatory keyword but INPUT and the outputs.
inline std::string ReferenceKeywords() {
  return Lines(
      {"DEGLAT 45", "MINLAT 30", "SECLAT 15", "DEGLON 9", "MINLON 12", "SECLON 5", "HEIGHT 120"});
}

// Every keyword that has a default, so that no warning is printed.
inline std::string DefaultedKeywords() {
  return Lines({"APRCOLOR 3", "APR2COLOR 1", "SURCOLOR 2", "SCALE 1", "TLDOTS 5", "LINCOLOR 4",
                "ROTATION 0", "NIGHTLINESCOLOR 15", "TAXYCOLOR 2", "TAXYWIDTH 20", "ROADWIDTH 10",
                "ROADCOLOR 1"});
}

inline std::string AllLayersExcluded() {
  return Lines({"EXCLUDEAPRONS", "EXCLUDEAPRNS2", "EXCLUDESURFACES", "EXCLUDETAXILINES",
                "EXCLUDENITELINES", "EXCLUDELINES", "EXCLUDETAXIS", "EXCLUDEROADS"});
}

// A drawing whose entities carry a key no feature uses.
inline std::string UnselectedDrawing() {
  return DxfDrawing(DxfLine("9", "10.0", "20.0", "30.0", "40.0") +
                    DxfPolyline("9", {{"1.0", "2.0"}, {"3.0", "4.0"}}));
}

// A complete configuration for drawing.dxf: the given outputs and extra lines.
inline std::string CompleteCfg(std::string_view outputs, std::string_view extra = "") {
  return "INPUT drawing.dxf\r\n" + std::string(outputs) + ReferenceKeywords() +
         DefaultedKeywords() + std::string(extra);
}

// A complete configuration writing all three outputs, the BglComp one to
// `bglCompOutput`.
inline std::string AllOutputsCfg(std::string_view bglCompOutput = "out.bgc") {
  return CompleteCfg(
      Lines({"OUTPUT out.sca", "SMOUTPUT out.sm", "BGLCOMPOUTPUT " + std::string(bglCompOutput)}));
}

// As RunWithCfg, but killed, and the result marked so, after `seconds`.
inline RunResult RunGuarded(const ScratchDir& dir, const std::string& cfg,
                            const std::string& drawing, int seconds = 120) {
  WriteBytes(dir.File("run.cfg"), cfg);
  WriteBytes(dir.File("drawing.dxf"), drawing);
  return RunProgramWithTimeout(RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), seconds);
}

// Writes run.cfg and drawing.dxf into `dir` and runs runvane on run.cfg there.
inline RunResult RunWithCfg(const ScratchDir& dir, const std::string& cfg,
                            const std::string& drawing = UnselectedDrawing()) {
  WriteBytes(dir.File("run.cfg"), cfg);
  WriteBytes(dir.File("drawing.dxf"), drawing);
  return RunProgram(RUNVANE_BINARY, {"run.cfg"}, dir.path().string());
}

// The heap figure and the elapsed seconds depend on the machine and the clock.
inline std::string MaskConsole(const std::string& text) {
  static const TextPattern heap("Available heap : [0-9]+ Kbytes\n");
  static const TextPattern elapsed("Elapsed: [0-9]+ seconds\n");
  return elapsed.ReplacedIn(heap.ReplacedIn(text, "Available heap : <kb> Kbytes\n"),
                            "Elapsed: <s> seconds\n");
}

// Console lines are written with a plain line feed when redirected.
inline std::string ConsoleLines(std::initializer_list<std::string_view> lines) {
  return Lines(lines, "\n");
}

inline std::string TitleLine() {
  return std::string(8, ' ') + std::string(kTitle) + std::string(9, ' ');
}

inline std::string RuleLine() {
  return ";" + std::string(77, '-');
}

// The banner with its date line masked by MaskBannerDate.
inline std::string MaskedBanner() {
  return Lines({RuleLine(), ";" + std::string(7, ' ') + std::string(kTitle) + std::string(8, ' '),
                kBannerDateMarker, RuleLine(), ""});
}

inline std::string HeaderSeparator() {
  return ";-----------[ HEADER FILE ]" + std::string(49, '-');
}
inline std::string FooterSeparator() {
  return ";-----------[ FOOTER FILE ]" + std::string(49, '-');
}

// An inserted header or footer: empty line, separator, the lines, empty line.
inline std::string Inserted(const std::string& separator, const std::vector<std::string>& lines) {
  std::string text = "\r\n" + separator + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";
}

inline std::string TrailerLine() {
  return "; ****** [ EOF - Happy landings! ] ****** \r\n";
}

}  // namespace runvane_test
