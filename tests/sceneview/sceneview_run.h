// Running the built sceneview in a scratch folder, and the lines every
// picture shares: its start, the shapes' titles, the legend's start, the
// scale bar and the north arrow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace sceneview_test {

using namespace testing_support;

// A complete runvane CFG for drawing.dxf and the SCASM output, with every
// keyword that has a default, so that no warning is printed.
inline std::string RunvaneCfg() {
  return Lines(
      {"INPUT drawing.dxf", "OUTPUT out.sca",     "DEGLAT 45",   "MINLAT 30",    "SECLAT 15",
       "DEGLON 9",          "MINLON 12",          "SECLON 5",    "HEIGHT 120",   "APRCOLOR 3",
       "APR2COLOR 1",       "SURCOLOR 2",         "SCALE 1",     "TLDOTS 5",     "LINCOLOR 4",
       "ROTATION 0",        "NIGHTLINESCOLOR 15", "TAXYCOLOR 2", "TAXYWIDTH 20", "ROADWIDTH 10",
       "ROADCOLOR 1"});
}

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

// The scale bar of `metres` drawn `pixels` long and the north arrow, at the
// foot of the legend.
inline std::string ScaleAndNorth(std::string_view pixels, std::string_view metres) {
  return Lines({
      R"(<g id="scale-bar" fill="#202020">)",
      R"(<rect x="816" y="768" width=")" + std::string(pixels) + R"(" height="6"/>)",
      R"(<text x="816" y="760" font-size="14">)" + std::string(metres) + R"( m</text>)",
      R"(</g>)",
      R"(<g id="north-arrow" fill="#202020">)",
      R"(<path d="M1240 712 L1254 752 L1240 744 L1226 752 Z"/>)",
      R"(<text x="1240" y="772" font-size="16" text-anchor="middle">N</text>)",
      R"(</g>)",
  });
}

// The title of a shape: its feature, its entity and the entity's line.
inline std::string Titled(std::string_view element, std::string_view feature,
                          std::string_view entity, int line) {
  return "><title>" + std::string(feature) + ": " + std::string(entity) + ", drawing line " +
         std::to_string(line) + "</title></" + std::string(element) + ">";
}

// `subtitleSize`: the subtitle's font size, 12 or smaller so that it fits.
inline std::string LegendStart(std::string_view title, std::string_view subtitle,
                               std::string_view subtitleSize = "12") {
  return Lines({
      R"(<rect x="800" y="0" width="480" height="800" fill="#f4f4f4"/>)",
      R"(<g fill="#202020">)",
      R"(<text x="816" y="36" font-size="18" font-weight="bold">)" + std::string(title) + "</text>",
      R"(<text x="816" y="60" font-size=")" + std::string(subtitleSize) + R"(">)" +
          std::string(subtitle) + "</text>",
  });
}

}  // namespace sceneview_test
