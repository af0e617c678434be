// SPDX-License-Identifier: MIT
// Colour choice: the depth from the environment, the nearest 256 and 16 colours, the codes sent.
#include <gtest/gtest.h>

#include "platform/host/terminal/colour_choice.h"

namespace {

// COLORTERM counts only as "truecolor" or "24bit"; with null, empty or other values such as "yes"
// or "rxvt", TERM decides. The console's name must be "linux" itself or go on with a hyphen, so
// "linuxish" falls through to basic16.
TEST(ColourChoice, DepthFollowsColortermThenTerm) {
  struct Case {
    const char* colorterm;
    const char* term;
    ColourDepth depth;
  };
  const Case cases[] = {
      {"truecolor", "xterm-256color", ColourDepth::direct},
      {"24bit", "linux", ColourDepth::direct},
      {nullptr, "xterm-256color", ColourDepth::indexed256},
      {"", "tmux-256color", ColourDepth::indexed256},
      {"rxvt", "rxvt-unicode-256color", ColourDepth::indexed256},
      {nullptr, "xterm-direct", ColourDepth::indexed256},
      {nullptr, "linux", ColourDepth::linuxConsole},
      {"", "linux-16color", ColourDepth::linuxConsole},
      {nullptr, "linuxish", ColourDepth::basic16},
      {nullptr, "screen", ColourDepth::basic16},
      {nullptr, nullptr, ColourDepth::basic16},
      {"yes", "xterm", ColourDepth::basic16},
  };
  for (const auto& c : cases)
    EXPECT_EQ(colourDepthFor(c.colorterm, c.term), c.depth)
        << (c.colorterm ? c.colorterm : "(none)") << " " << (c.term ? c.term : "(none)");
}

TEST(ColourChoice, ThePcColoursFindTheirBasicColours) {
  // The sixteen colours in the PC's order and the basic colour each must become.
  const Rgb6 pc[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                       {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                       {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                       {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  // The PC has blue in bit 0 and red in bit 2, the basic colours the reverse, so those bits swap
  // while green and brightness stay: 1 becomes 4, 6 becomes 3, 9 becomes 12.
  const int basic[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(nearest16(toRgb8(pc[i])), basic[i]) << "PC colour " << i;
  // Off by 30, 30, 20 from dark red (170, 0, 0) but by 55, 55, 65 from bright red (255, 85, 85),
  // hence 1 and not 9.
  EXPECT_EQ(nearest16({200, 30, 20}), 1);
  EXPECT_EQ(nearest16({240, 240, 250}), 15);
}

// The cube is 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215, 255, so (95, 135, 175) is 16
// + 36 + 12 + 3 = 67. Gray 232 + i has level 8 + 10i, so 128 gives 244.
TEST(ColourChoice, Nearest256UsesTheCubeAndTheGrayRamp) {
  struct Case {
    Rgb8 colour;
    int index;
  };
  const Case cases[] = {
      {{0, 0, 0}, 16},      {{255, 255, 255}, 231}, {{255, 0, 0}, 196},   {{0, 0, 255}, 21},
      {{95, 135, 175}, 67}, {{128, 128, 128}, 244}, {{8, 8, 8}, 232},     {{238, 238, 238}, 255},
      {{170, 85, 0}, 130},  {{100, 100, 104}, 241}, {{250, 10, 10}, 196},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nearest256(c.colour), c.index)
        << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);
}

TEST(ColourChoice, DarkAndMutedColoursKeepTheirHue) {
  // A dusky purple sky and an orange: the nearest by eye has their hue, not a gray.
  const Rgb8 purple{70, 35, 90};
  const Rgb8 orange{250, 150, 40};
  EXPECT_LT(nearest256(purple), 232);
  // Undoes the cube's sum: p / 36 is the red step, p / 6 % 6 the green, p % 6 the blue. The cube's
  // own grays have three equal steps, so the strict comparisons refuse them too.
  const int p = nearest256(purple) - 16;
  EXPECT_GT(p / 36, p / 6 % 6) << "more red than green";
  EXPECT_GT(p % 6, p / 6 % 6) << "more blue than green";
  for (const int gray : {0, 7, 8, 15}) EXPECT_NE(nearest16(orange), gray);
}

TEST(ColourChoice, CodesForEachDepth) {
  struct Case {
    Rgb8 colour;
    ColourDepth depth;
    bool background;
    const char* params;
  };
  const Case cases[] = {
      {{255, 85, 85}, ColourDepth::direct, false, "38;2;255;85;85"},
      {{0, 0, 170}, ColourDepth::direct, true, "48;2;0;0;170"},
      {{255, 0, 0}, ColourDepth::indexed256, false, "38;5;196"},
      {{128, 128, 128}, ColourDepth::indexed256, true, "48;5;244"},
      {{170, 0, 0}, ColourDepth::basic16, false, "31"},
      {{255, 85, 85}, ColourDepth::basic16, false, "91"},
      {{0, 0, 170}, ColourDepth::basic16, true, "44"},
      {{255, 255, 255}, ColourDepth::basic16, true, "107"},
  };
  for (const auto& c : cases) {
    std::string params;
    // The colour is reduced for the same depth that picks the code's form. In basic16, colour 9
    // gives 90 + 1 as foreground, and 15 gives 100 + 7 as background.
    appendColourParams(params, c.background, terminalColour(c.colour, c.depth), c.depth);
    EXPECT_EQ(params, c.params);
  }
}

}  // namespace
