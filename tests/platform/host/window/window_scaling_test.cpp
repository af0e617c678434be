// SPDX-License-Identifier: MIT
// The window's scalings on the X server, filling the room sharply or by whole multiples; and the
// drawing path's choice of a graphics card.
#include <filesystem>

#include "platform/host/window/drawing_path.h"
#include "platform/pc/machine.h"
#include "support/game_dir.h"
#include "test_pictures.h"
#include "window_fixture.h"

namespace {

// The rectangle of the window's picture that is not black.
Region litPart(const xserver::Picture& picture) {
  int left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

using WindowScalingTest = WindowTest;

// Pictures with no black pixel, so what is lit is the screen: at a laptop's 1280x800 one whole
// multiple of 640x480 would leave 40% of the height black, and Fill takes all of it.
TEST_F(WindowScalingTest, FillTakesTheRoomAndWholeMultiplesStayExact) {
  struct Case {
    Scaling scaling;
    const char* picture;
    int width, height;
  };
  const Case cases[] = {
      {Scaling::Fill, "four.bmp", 1280, 800},   {Scaling::Fill, "eight.bmp", 1280, 800},
      {Scaling::Fill, "four.bmp", 1000, 700},   {Scaling::Fill, "eight.bmp", 900, 1000},
      {Scaling::Fill, "eight.bmp", 1280, 960},  {Scaling::Whole, "four.bmp", 1280, 800},
      {Scaling::Whole, "eight.bmp", 1000, 700}, {Scaling::Whole, "eight.bmp", 1280, 960},
  };
  GameDir dir;
  for (const Case& c : cases) {
    const std::string at = std::string(c.scaling == Scaling::Fill ? "fill " : "whole ") +
                           c.picture + " at " + std::to_string(c.width) + "x" +
                           std::to_string(c.height);
    SCOPED_TRACE(at);
    if (c.scaling != scaling) openWindow({.scaling = c.scaling});
    dir.write(c.picture,
              std::string(c.picture) == "four.bmp" ? fourBitPicture() : eightBitPicture());
    showPictureUntilItWaits(c.picture);
    host->present(pc().display);
    resizeTo(c.width, c.height);
    expectWindowShows(pc().display);
    const Region lit = litPart(xserver::windowPicture(window));
    const FrameSize frame = frameSize(pc().display.mode());
    if (c.scaling == Scaling::Whole) {
      EXPECT_EQ(lit.width % frame.width, 0) << lit.width;
      EXPECT_EQ(lit.height % frame.height, 0) << lit.height;
    } else if (c.width * 3 <= c.height * 4) {
      EXPECT_GE(lit.width * 10, c.width * 9) << lit.width << " of the width";
    } else {
      EXPECT_GE(lit.height * 10, c.height * 9) << lit.height << " of the height";
    }
  }
}

TEST(DrawingPath, AGraphicsCardIsARenderNodeThatOpens) {
  GameDir dir;
  const std::string dri = (dir.path() / "dri").string();
  EXPECT_FALSE(haveGpu(dri.c_str())) << "no folder";
  std::filesystem::create_directory(dri);
  EXPECT_FALSE(haveGpu(dri.c_str())) << "an empty folder";
  dir.write("dri/card0", "");
  EXPECT_FALSE(haveGpu(dri.c_str())) << "a card node alone";
  dir.write("dri/renderD128", "");
  EXPECT_TRUE(haveGpu(dri.c_str())) << "a render node";

  EXPECT_EQ(resolvedPath(DrawingPath::Auto, true), DrawingPath::Gpu);
  EXPECT_EQ(resolvedPath(DrawingPath::Auto, false), DrawingPath::Software);
  EXPECT_EQ(resolvedPath(DrawingPath::Gpu, false), DrawingPath::Gpu);
  EXPECT_EQ(resolvedPath(DrawingPath::Software, true), DrawingPath::Software);
}
