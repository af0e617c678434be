// SPDX-License-Identifier: MIT
// The window tests' fixture: the host on Xvfb and the pixel comparison.
#include "window_fixture.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/frame_layout.h"
#include "platform/host/window/window_host.h"
#include "platform/vga_frame.h"

namespace {

// Each wait below counts its own ten seconds from its start.
constexpr auto kPatience = std::chrono::seconds(10);

std::string hex(std::uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

// Checks every window pixel, borders included, and returns an empty string only when all match;
// otherwise it gives the count and the first mismatch in row order.
std::string compare(const xserver::Picture& picture, const Frame& frame) {
  const Placement p = placeFrame({frame.width, frame.height}, picture.width, picture.height);
  // Smooth placement gives no whole-number scale to divide by below, so no pixel-for-pixel
  // comparison is tried.
  if (p.smooth) return "the window is smaller than the screen it shows";
  long wrong = 0;
  std::string first;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      // Maps a window pixel back to the frame pixel it enlarges: with p.x 10 and scaleX 2, window
      // columns 12 and 13 both give frame column 1. Outside the placed frame the window must be 0,
      // black.
      const std::uint32_t want = inside ? frame.at((x - p.x) / p.scaleX, (y - p.y) / p.scaleY) : 0;
      const std::uint32_t got = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      if (got == want) continue;
      if (wrong++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): window " +
                hex(got) + ", display " + hex(want);
    }
  }
  if (wrong == 0) return {};
  return std::to_string(wrong) + " pixels of the " + std::to_string(picture.width) + "x" +
         std::to_string(picture.height) + " window differ (screen drawn " +
         std::to_string(p.scaleX) + "x" + std::to_string(p.scaleY) + " at " + std::to_string(p.x) +
         "," + std::to_string(p.y) + "); " + first;
}

}  // namespace

std::string differences(const xserver::Picture& picture, const Display& display) {
  if (picture.width == 0) return "the window cannot be read";
  std::string best;
  // The blink phase at the moment of capture is unknown, so a match with any of the four
  // combinations counts.
  for (const BlinkPhase phase : {BlinkPhase{true, true}, BlinkPhase{false, true},
                                 BlinkPhase{true, false}, BlinkPhase{false, false}}) {
    Frame frame;
    renderFrame(display, phase, frame);
    std::string d = compare(picture, frame);
    if (d.empty()) return d;
    // Keeps the report of the first phase tried, {true, true}, not the one with the fewest wrong
    // pixels.
    if (best.empty()) best = d;
  }
  return best;
}

std::string waitUntilShown(unsigned long window, const Display& display,
                           const std::function<void()>& serve) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::string last;
  do {
    // Serving comes before each capture so that a host in this process can draw; for a separate
    // program the callback may do nothing. The loop body runs at least once, and on timeout the
    // last difference is returned.
    serve();
    last = differences(xserver::windowPicture(window), display);
    if (last.empty()) return last;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return last;
}

unsigned long waitForWindow() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  do {
    if (const unsigned long w = xserver::findWindow(kWindowTitle)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

std::string startXServer() {
  std::string problem = xserver::start();
  // Set before a host is opened or a program forked, as a child inherits this environment.
  if (problem.empty()) setenv("SDL_VIDEODRIVER", "x11", 1);
  return problem;
}

void WindowTest::SetUp() {
  // A skip or a failed assertion here also keeps the test body from running.
  if (const std::string problem = startXServer(); !problem.empty()) GTEST_SKIP() << problem;
  std::string error;
  host = openWindowHost(error);
  ASSERT_TRUE(host) << error;
  window = waitForWindow();
  ASSERT_NE(window, 0u) << "the window did not appear";
}

void WindowTest::serve() { host->pollInput(keys, 5); }

void WindowTest::expectWindowShows(const Display& display) {
  EXPECT_EQ(waitUntilShown(window, display, [this] { serve(); }), "");
}
