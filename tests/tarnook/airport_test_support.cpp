// Tools of the tarnook tests: a run of the real program on a configuration
// and a drawing in a scratch folder, and the Airport file texts it should write.
#include "airport_test_support.h"

#include <charconv>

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
  // Appended in place, without a text per number: some tests expect
  // hundreds of thousands of points.
  int vertex = 1;
  char digits[16];
  const auto append = [&](int value) {
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
  };
  for (const auto& [x, y] : points) {
    text.append("-point = ");
    append(vertex++);
    text.append(" ");
    append(x);
    text.append(" ");
    append(y);
    text.append("\r\n");
  }
  return text;
}

}  // namespace tarnook_test
