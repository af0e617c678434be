// SPDX-License-Identifier: MIT
// The window host on the private X server, and the check that its window shows the display.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/host.h"
#include "x_server.h"

inline constexpr const char* kWindowTitle = "Brax Zapov Tardivent";

// Compares a window's picture with the display as the VGA shows it, scaled as the window host
// places it, at each moment of the blinking. Empty when one of them agrees pixel for pixel;
// otherwise what differs.
std::string differences(const xserver::Picture& picture, const Display& display);

// Waits up to a few seconds for the window to show the display, calling serve between looks;
// returns the differences of the last look (empty when it showed it).
std::string waitUntilShown(unsigned long window, const Display& display,
                           const std::function<void()>& serve);

// Waits up to a few seconds for the game's window to appear; 0 when it does not.
unsigned long waitForWindow();

// Starts the X server and puts SDL on it; returns why it cannot run, or an empty text.
std::string startXServer();

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { host.reset(); }
  // Lets the window host serve its events for a moment, the keys going to `keys`.
  void serve();
  // Fails the test unless the window comes to show the display.
  void expectWindowShows(const Display& display);

  std::unique_ptr<Host> host;
  unsigned long window = 0;
  Keyboard keys;
};
