// Tools of the tarnook tests: a run of the real program on a configuration
// and a drawing in a scratch folder, and the Airport file texts it should write.
#include "airport_test_support.h"

namespace tarnook_test {

using testing_support::Lines;
using testing_support::WriteBytes;

RunResult RunTarnookOn(const ScratchDir& dir, std::string_view cfg, std::string_view dxf) {
  WriteBytes(dir.File("airport.cfg"), cfg);
  if (!dxf.empty()) WriteBytes(dir.File("drawing.dxf"), dxf);
  return testing_support::RunProgram(TARNOOK_BINARY, {"airport.cfg"}, dir.path().string());
}

std::string AirportCfg(std::initializer_list<std::string_view> extraLines) {
  std::string text = Lines({"INPUT drawing.dxf", "AIRPORTOUT out.apt"});
  text += Lines(extraLines);
  return text;
}

std::string MaskedAirportFile(const ScratchDir& dir) {
  return testing_support::MaskBannerDate(testing_support::ReadBytes(dir.File("out.apt")));
}

std::string MaskedBanner() {
  std::string rule = ";" + std::string(77, '-');
  std::string title =
      ";       Runvane - Dxf to SCASM/AirPort/SM Translator version 1.5b/Pmode        ";
  return Lines({rule, title, testing_support::kBannerDateMarker, rule, ""});
}

std::string PolygonBlock(int number, std::string_view layer, std::string_view textureOrColour,
                         const std::vector<std::pair<int, int>>& points) {
  std::string text = Lines({"", "Polygone " + std::to_string(number),
                            "-Layer = " + std::string(layer), std::string(textureOrColour)});
  int vertex = 1;
  for (const auto& [x, y] : points) {
    text += "-point = " + std::to_string(vertex++) + " " + std::to_string(x) + " " +
            std::to_string(y) + "\r\n";
  }
  return text;
}

}  // namespace tarnook_test
