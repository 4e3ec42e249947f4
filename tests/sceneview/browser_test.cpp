// A real browser renders the demo airfield's picture; the colours at the
// centres of two aprons, on a taxiway stroke and on the background are those
// of the colour table. Skipped where no browser is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "palette.h"
#include "picture_frame.h"
#include "png_pixels.h"
#include "sceneview_run.h"
#include "text_pattern.h"

namespace {

using namespace sceneview_test;
namespace fs = std::filesystem;

// Looks in one fixed place first, then in the PATH folders in their order, with "chromium" tried
// before "chromium-browser" in each folder. An empty result means that none was found, which the
// test turns into a skip.
std::string FindBrowser() {
  if (fs::exists("/usr/bin/chromium")) return "/usr/bin/chromium";
  const char* path = std::getenv("PATH");
  // getenv gives null where PATH is unset, and a string cannot be made from null, so an empty list
  // stands in for it.
  std::stringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    for (const char* name : {"chromium", "chromium-browser"}) {
      // An empty PATH entry would leave just the bare name, looked up in the working folder, so it
      // is passed over.
      if (!folder.empty() && fs::exists(fs::path(folder) / name)) return fs::path(folder) / name;
    }
  }
  return "";
}

// The drawing panel's view, from the nested picture element.
struct View {
  double minX = 0.0;
  double minY = 0.0;
  double side = 1.0;
};

// Groups 1 to 3 are the left edge, the top edge and the width; the height is matched but not kept,
// because View holds one side for a square. Without a match the view is left as it was.
bool ReadView(const std::string& svg, View& view) {
  static const TextPattern panel(
      R"re(<svg x="0" y="0" width="800" height="800" viewBox="([-0-9.]+) ([-0-9.]+) ([0-9.]+) ([0-9.]+)">)re");
  const std::optional<TextPattern::Match> match = panel.First(svg);
  if (!match) return false;
  view = {std::stod(match->groups[1]), std::stod(match->groups[2]), std::stod(match->groups[3])};
  return true;
}

// Takes a point in drawing metres, Y up, and negates Y as the picture does. With a view of -20 -60
// 80 on an 800 pixel panel the scale is 10, so the point 10,20 falls on column (10 + 20) * 10 =
// 300 and row (-20 + 60) * 10 = 400. The point must lie inside the view: a negative result does
// not fit the unsigned column or row.
Pixel PixelAt(const PngImage& image, const View& view, double x, double y) {
  const double scale = sceneview::kPanelSize / view.side;
  const auto column = static_cast<std::uint32_t>((x - view.minX) * scale);
  const auto row = static_cast<std::uint32_t>((-y - view.minY) * scale);
  return image.At(column, row);
}

Pixel FromTable(sceneview::Rgb colour) {
  return {colour.red, colour.green, colour.blue};
}

TEST(BrowserTest, TheDemoPictureShowsTheTableColours) {
#if !SCENEVIEW_HAVE_ZLIB
  GTEST_SKIP() << "zlib's headers (zlib1g-dev) are missing: the screenshot cannot be read";
#else
  const std::string browser = FindBrowser();
  if (browser.empty()) GTEST_SKIP() << "no chromium browser installed: the picture is not rendered";

  ScratchDir dir;
  // The program runs in out, so ../examples resolves to this link while the picture lands in the
  // scratch folder.
  fs::create_directory_symlink(EXAMPLES_DIR, dir.path() / "examples");
  fs::create_directory(dir.path() / "out");
  RunResult run = RunProgramWithTimeout(SCENEVIEW_BINARY, {"../examples/demo.cfg", "demo.svg"},
                                        dir.File("out"), 60);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::string picture = dir.File("out/demo.png");
  // Window size and scale factor together make one picture unit one screenshot pixel, which
  // PixelAt relies on. The profile folder keeps the run apart from the user's own browser data.
  RunResult shot = RunProgramWithTimeout(
      browser,
      {"--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
       "--hide-scrollbars", "--force-device-scale-factor=1", "--window-size=1280,800",
       "--user-data-dir=" + dir.File("profile"), "--screenshot=" + picture,
       "file://" + dir.File("out/demo.svg")},
      dir.path().string(), 120);
  ASSERT_TRUE(FileExists(picture)) << "the browser wrote no screenshot: " << shot.err;

  std::string error;
  const PngImage image = DecodePng(ReadBytes(picture), error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(image.width, 1280u);
  ASSERT_EQ(image.height, 800u);
  View view;
  ASSERT_TRUE(ReadView(ReadBytes(dir.File("out/demo.svg")), view));

  // examples/demo.cfg: APRCOLOR 3, APR2COLOR 1, TAXYCOLOR 2.
  EXPECT_EQ(PixelAt(image, view, 265.6, 397.6), FromTable(sceneview::ColourOfCode("3")))
      << "first apron";
  // Colours are compared exactly, so each point has to lie well inside its shape: smoothed edges
  // mix two colours.
  EXPECT_EQ(PixelAt(image, view, -152.5, 351.0), FromTable(sceneview::ColourOfCode("1")))
      << "second apron";
  EXPECT_EQ(PixelAt(image, view, -150.0, 150.0), FromTable(sceneview::ColourOfCode("2")))
      << "taxiway";
  EXPECT_EQ(PixelAt(image, view, -400.0, 300.0), FromTable(sceneview::kBackground)) << "background";

  // Kept beside the build for the README's picture.
  fs::copy_file(picture, SCENEVIEW_PICTURE_COPY, fs::copy_options::overwrite_existing);
#endif
}

}  // namespace
