// SPDX-License-Identifier: MIT
// The window host on the private X server, and the check that its window shows the display.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/pc/display.h"
#include "platform/pc/host.h"
#include "platform/shared/frame_layout.h"
#include "platform/shared/host_options.h"
#include "x_server.h"

inline constexpr const char* kWindowTitle = "Brax Zapov Tardivent";

// Compares a window's picture with the display as the VGA shows it, placed as the window host
// places it with this scaling, at each moment of the blinking. Empty when one of them agrees
// (pixel for pixel at whole multiples; smoothed, exactly at each pixel's middle and in between
// the pixels it mixes elsewhere); otherwise what differs.
std::string differences(const xserver::Picture& picture, const Display& display,
                        Scaling scaling = Scaling::Fill);

// Waits up to a few seconds for the window to show the display, calling serve between looks;
// returns the differences of the last look (empty when it showed it).
std::string waitUntilShown(unsigned long window, const Display& display,
                           const std::function<void()>& serve, Scaling scaling = Scaling::Fill);

// Resizes the window as a player dragging its border does and waits up to a few seconds, calling
// serve between looks, until the X server has it at that size; false when it does not.
bool resizeAndWait(unsigned long window, int width, int height, const std::function<void()>& serve);

// Waits up to a few seconds for the game's window to appear; 0 when it does not.
unsigned long waitForWindow();

// Draws the picture file with the game's viewer on the emulated PC (on a scripted host) and
// leaves it as it waits for a key.
void showPictureUntilItWaits(const std::string& name);

// Starts the X server and puts SDL on it; returns why it cannot run, or an empty text.
std::string startXServer();

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { host.reset(); }
  // Opens the window again with these options (SetUp opens it with the defaults).
  void openWindow(const HostOptions& options);
  // Lets the window host serve its events for a moment, the keys going to `keys`.
  void serve();
  // Resizes the window, as a player dragging its border does, and waits until the X server has
  // it at that size.
  void resizeTo(int width, int height);
  // Fails the test unless the window comes to show the display.
  void expectWindowShows(const Display& display);

  std::unique_ptr<Host> host;
  unsigned long window = 0;
  Scaling scaling = Scaling::Fill;
  Keyboard keys;
};
