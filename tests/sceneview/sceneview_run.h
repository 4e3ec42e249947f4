// Running the built sceneview in a scratch folder, and the lines every
// picture shares: its start, the reference mark, the north arrow and the
// scale bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace sceneview_test {

using namespace testing_support;

// Writes run.cfg and drawing.dxf into `dir` and draws picture.svg there.
inline RunResult DrawWithCfg(const ScratchDir& dir, const std::string& cfg,
                             const std::string& drawing, std::vector<std::string> options = {}) {
  WriteBytes(dir.File("run.cfg"), cfg);
  WriteBytes(dir.File("drawing.dxf"), drawing);
  options.push_back("run.cfg");
  options.push_back("picture.svg");
  return RunProgramWithTimeout(SCENEVIEW_BINARY, options, dir.path().string(), 60);
}

// From the XML declaration to the opening of the drawing panel.
inline std::string PictureStart(std::string_view viewBox) {
  return Lines({
      R"(<?xml version="1.0" encoding="US-ASCII"?>)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="800" viewBox="0 0 1280 800" font-family="sans-serif">)",
      R"(<defs><pattern id="texture" width="8" height="8" patternUnits="userSpaceOnUse"><rect width="8" height="8" fill="#d8cca8"/><path d="M0 8 L8 0" stroke="#806030" stroke-width="1"/></pattern></defs>)",
      R"(<rect x="0" y="0" width="800" height="800" fill="#4f6f46"/>)",
      R"(<svg x="0" y="0" width="800" height="800" viewBox=")" + std::string(viewBox) + R"(">)",
  });
}

// The north arrow and the scale bar of `metres` drawn `pixels` long.
inline std::string ArrowAndScaleBar(std::string_view pixels, std::string_view metres) {
  return Lines({
      R"(<g id="north-arrow" fill="#ffffff">)",
      R"(<path d="M760 24 L774 64 L760 56 L746 64 Z"/>)",
      R"(<text x="760" y="84" font-size="16" text-anchor="middle">N</text>)",
      R"(</g>)",
      R"(<g id="scale-bar" fill="#ffffff">)",
      R"(<rect x="24" y="768" width=")" + std::string(pixels) + R"(" height="6"/>)",
      R"(<text x="24" y="760" font-size="14">)" + std::string(metres) + R"( m</text>)",
      R"(</g>)",
  });
}

inline std::string LegendStart(std::string_view title, std::string_view subtitle) {
  return Lines({
      R"(<rect x="800" y="0" width="480" height="800" fill="#f4f4f4"/>)",
      R"(<g fill="#202020">)",
      R"(<text x="816" y="36" font-size="18" font-weight="bold">)" + std::string(title) + "</text>",
      R"(<text x="816" y="60" font-size="12">)" + std::string(subtitle) + "</text>",
  });
}

}  // namespace sceneview_test
