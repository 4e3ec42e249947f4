// Fuzz target: the bytes as a CFG file and a drawing, drawn by sceneview as
// the picture of runvane's output or, by the first byte, of tarnook's. The
// first byte also chooses the output keyword; the CFG runs to the first NUL
// byte, the drawing is the rest (shaped as drawing_input.h tells). Lines that
// name the drawing and the missing mandatory keywords follow the CFG's own,
// and inputs with which the run ends by design (a dot count of -1, a
// coordinate the Airport picture cannot take) are passed by. A picture drawn
// to its end must be a well-formed SVG document.
//
// The picture's warnings go to stderr, so the target runs with
// -close_fd_mask=2; its own findings are written where stderr was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "airport_config.h"
#include "airport_picture.h"
#include "config.h"
#include "drawing_input.h"
#include "dxf_reader.h"
#include "file_errors.h"
#include "layer_table.h"
#include "mem_file.h"
#include "polygon_groups.h"
#include "runvane_picture.h"
#include "svg_check.h"
#include "untraced.h"

namespace {

fuzzing::MemFile* cfgFile = nullptr;
fuzzing::MemFile* drawing = nullptr;
fuzzing::MemFile* picture = nullptr;
int findings = -1;  // stderr as it was before libFuzzer closed it

[[noreturn]] FUZZ_UNTRACED void Fail(const std::string& what) {
  dprintf(findings, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

FUZZ_UNTRACED void CheckPicture() {
  const std::string fault = fuzzing::SvgFault(picture->Contents());
  if (!fault.empty()) Fail("the picture is no well-formed SVG: " + fault);
}

constexpr std::string_view kOutputs[] = {"OUTPUT out.sca", "SMOUTPUT out.sm",
                                         "BGLCOMPOUTPUT out.bgc"};

// The CFG's own lines, then the lines every run needs: the drawing, and the
// output and reference keywords where they are missing.
std::string RunvaneCfg(std::string_view own, std::uint8_t mode) {
  runvane::ConfigSettings settings;
  cfgFile->Fill(own);
  runvane::ReadConfiguration(cfgFile->Path(), settings);
  std::string cfg(own);
  cfg += "\r\nINPUT " + std::string(drawing->Path()) + "\r\n";
  if (!settings.output.given && !settings.smOutput.given && !settings.bglCompOutput.given) {
    cfg += std::string(kOutputs[(mode >> 1) % 3]) + "\r\n";
  }
  for (auto [value, line] : {std::pair{&runvane::ConfigSettings::degLat, "DEGLAT 46"},
                             std::pair{&runvane::ConfigSettings::minLat, "MINLAT 12"},
                             std::pair{&runvane::ConfigSettings::secLat, "SECLAT 30.5"},
                             std::pair{&runvane::ConfigSettings::degLon, "DEGLON 7"},
                             std::pair{&runvane::ConfigSettings::minLon, "MINLON 19"},
                             std::pair{&runvane::ConfigSettings::secLon, "SECLON 45.2"},
                             std::pair{&runvane::ConfigSettings::height, "HEIGHT 482"}}) {
    if (!(settings.*value).given) cfg += std::string(line) + "\r\n";
  }
  return cfg;
}

// Whether the picture runs to its end or to a coordinate's run-time error on
// this CFG: the check passes, and no dotted line that is drawn has a dot
// count of -1.
bool RunvaneRunGoesOn() {
  runvane::ConfigSettings settings;
  runvane::ReadConfiguration(cfgFile->Path(), settings);
  const bool checked =
      settings.input.given && settings.input.value.view() == drawing->Path() &&
      !settings.input.cut &&
      (settings.output.given || settings.smOutput.given || settings.bglCompOutput.given) &&
      settings.degLat.given && settings.minLat.given && settings.secLat.given &&
      settings.degLon.given && settings.minLon.given && settings.secLon.given &&
      settings.height.given;
  if (!checked) return false;
  runvane::CheckConfiguration(settings, cfgFile->Path());
  const runvane::LayerJob passJob{};
  for (runvane::Layer layer : {runvane::Layer::TaxiLines, runvane::Layer::NiteLines}) {
    if (runvane::LayerExcluded(layer, settings)) continue;
    if (runvane::FillLayerJob(layer, settings, passJob).dotCount == -1) return false;
  }
  return true;
}

void DrawRunvane(std::string_view own, std::uint8_t mode) {
  cfgFile->Fill(RunvaneCfg(own, mode));
  if (!RunvaneRunGoesOn()) return;
  try {
    sceneview::DrawRunvanePicture(cfgFile->Path(), picture->Path());
  } catch (const scenery::CoordinateError&) {
    return;  // the run ends here with its run-time error, as runvane's does
  }
  CheckPicture();
}

struct NoPolygons final : scenery::PolylineSink {
  void OnPolylineBegin() override {}
  void OnVertex(double, double) override {}
  void OnPolylineEnd() override {}
};

// Whether the three groups' scans take every coordinate: the Airport picture
// ends with tarnook's fatal error on the first they do not.
bool AirportCoordinatesFit() {
  scenery::DxfReader dxf;
  if (!dxf.Open(drawing->Path())) std::abort();
  dxf.LimitCoordinates(tarnook::kAirportCoordinates);
  NoPolygons sink;
  try {
    for (const tarnook::PolygonGroup& group : tarnook::kPolygonGroups) {
      if (!scenery::RewindDxf(dxf)) std::abort();
      scenery::ScanPolylines(dxf, group.layerKey, sink);
    }
  } catch (const scenery::CoordinateError&) {
    return false;
  }
  return true;
}

void DrawAirport(std::string_view own) {
  cfgFile->Fill(std::string(own) + "\r\nINPUT " + std::string(drawing->Path()) +
                "\r\nAIRPORTOUT out.apt\r\n");
  const tarnook::AirportSettings settings = tarnook::ReadAirportConfig(cfgFile->Path());
  if (settings.input.value.view() != drawing->Path() || !settings.airportOut.given) return;
  if (!AirportCoordinatesFit()) return;
  sceneview::DrawAirportPicture(cfgFile->Path(), picture->Path());
  CheckPicture();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  findings = dup(STDERR_FILENO);
  if (findings < 0) std::abort();
  fuzzing::SilenceStdout();
  cfgFile = new fuzzing::MemFile("run.cfg");
  drawing = new fuzzing::MemFile("drawing.dxf");
  picture = new fuzzing::MemFile("picture.svg");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = rest.find('\0');
  const std::string_view own = rest.substr(0, split);
  const std::string_view drawingBytes =
      split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
  drawing->Fill(fuzzing::DrawingFromInput(
      reinterpret_cast<const std::uint8_t*>(drawingBytes.data()), drawingBytes.size()));
  if (mode & 1) {
    DrawAirport(own);
  } else {
    DrawRunvane(own, mode);
  }
  return 0;
}
