// SPDX-License-Identifier: MIT
// The window tests' fixture: the host on Xvfb and the pixel comparison.
#include "window_fixture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "picture/show_picture.h"
#include "platform/host/window/window_host.h"
#include "platform/shared/frame_layout.h"
#include "platform/shared/vga_frame.h"
#include "support/start_machine.h"

namespace {

// Limits each wait below. The loops test the time after an attempt, so at least one attempt is
// made.
constexpr auto kPatience = std::chrono::seconds(10);

std::string hex(std::uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

// The emulated pixels an output pixel overlaps on one axis where `size` of them fill `length`
// output pixels: from first to last.
struct Span {
  int first;
  int last;
};
// Pixel o covers o * size / length up to (o + 1) * size / length. The - 1 leaves out an emulated
// pixel that only begins at the far edge. With 320 pixels over 1000, output pixel 2 gives 0 to 0
// and pixel 3 gives 0 to 1; with 320 over 640, pixel 1 still gives 0 to 0.
Span overlapped(int o, int size, int length) {
  return {static_cast<int>(static_cast<long>(o) * size / length),
          static_cast<int>((static_cast<long>(o + 1) * size - 1) / length)};
}

// The emulated pixel whose middle lies in output pixel o of the span it overlaps, or -1.
int middleIn(int o, Span span, int size, int length) {
  // The middle of pixel i lies at (i + 1/2) * length / size, doubled here to stay in whole
  // numbers. For 320 over 1000 the middles of pixels 0 and 1 fall in output pixels 1 and 4, so
  // output pixel 3 gets -1. When length is at least size, no two middles share an output pixel.
  for (int i = span.first; i <= span.last; ++i)
    if (o == static_cast<int>((2L * i + 1) * length / (2L * size))) return i;
  return -1;
}

// What the window should show at output pixel (x, y) of the placed frame, checked without the
// window's own scaler: an output pixel within one emulated pixel shows it exactly, and so does the
// one under each emulated pixel's middle; smoothed, one on an edge lies, channel by channel,
// between the emulated pixels it overlaps.
bool looksRight(const Frame& frame, const Placement& p, int x, int y, std::uint32_t got,
                std::uint32_t& want) {
  // The caller must pass only points inside the placement; others would index outside the frame.
  const Span sx = overlapped(x - p.x, frame.width, p.width);
  const Span sy = overlapped(y - p.y, frame.height, p.height);
  // Also the colour reported when the range check further down fails, where no single colour is
  // expected.
  want = frame.at(sx.first, sy.first);
  if (!p.smooth || (sx.first == sx.last && sy.first == sy.last)) return got == want;
  const int mx = middleIn(x - p.x, sx, frame.width, p.width);
  const int my = middleIn(y - p.y, sy, frame.height, p.height);
  // Both axes must hit a middle. A pixel centred on one axis alone may still be blended along the
  // other, so it goes to the range check.
  if (mx >= 0 && my >= 0) {
    want = frame.at(mx, my);
    return got == want;
  }
  // Each channel is held to its own range. Where all the overlapped pixels agree on a channel,
  // only that value passes.
  for (const int shift : {0, 8, 16}) {
    int lowest = 255;
    int highest = 0;
    for (int fy = sy.first; fy <= sy.last; ++fy)
      for (int fx = sx.first; fx <= sx.last; ++fx) {
        const int c = static_cast<int>(frame.at(fx, fy) >> shift & 0xFF);
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
      }
    const int c = static_cast<int>(got >> shift & 0xFF);
    if (c < lowest || c > highest) return false;
  }
  return true;
}

std::string compare(const xserver::Picture& picture, const Frame& frame, Scaling scaling) {
  const Placement p =
      placeFrame({frame.width, frame.height}, picture.width, picture.height, scaling);
  // Shrunk below one output pixel per emulated pixel, several middles could share an output pixel
  // and the exact check would no longer hold.
  if (p.width < frame.width || p.height < frame.height)
    return "the window is smaller than the screen it shows";
  long wrong = 0;
  std::string first;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      const std::uint32_t got = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      // Stays 0 outside the placed screen, so the border has to be black.
      std::uint32_t want = 0;
      if (inside ? looksRight(frame, p, x, y, got, want) : got == want) continue;
      // Every wrong pixel is counted, but only the first is described.
      if (wrong++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): window " +
                hex(got) + ", display " + hex(want);
    }
  }
  if (wrong == 0) return {};
  return std::to_string(wrong) + " pixels of the " + std::to_string(picture.width) + "x" +
         std::to_string(picture.height) + " window differ (screen drawn " +
         std::to_string(p.width) + "x" + std::to_string(p.height) + " at " + std::to_string(p.x) +
         "," + std::to_string(p.y) + (p.smooth ? ", smoothed" : "") + "); " + first;
}

}  // namespace

std::string differences(const xserver::Picture& picture, const Display& display, Scaling scaling) {
  if (picture.width == 0) return "the window cannot be read";
  std::string best;
  // The test cannot know which blink phase the window last drew, so a match with any of the four
  // will do. If none matches, the report is the one for the first phase, not the one with the
  // fewest wrong pixels.
  for (const BlinkPhase phase : {BlinkPhase{true, true}, BlinkPhase{false, true},
                                 BlinkPhase{true, false}, BlinkPhase{false, false}}) {
    Frame frame;
    renderFrame(display, phase, frame);
    std::string d = compare(picture, frame, scaling);
    if (d.empty()) return d;
    if (best.empty()) best = d;
  }
  return best;
}

std::string waitUntilShown(unsigned long window, const Display& display,
                           const std::function<void()>& serve, Scaling scaling) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::string last;
  do {
    // Runs before each look, so that a host living in the test's own process gets to handle events
    // and draw. Tests of a separate program pass a function that does nothing.
    serve();
    last = differences(xserver::windowPicture(window), display, scaling);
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

// The script holds no keys, so the viewer's first request for one throws ScriptExhausted. That
// exception is the expected way out; returning normally is the failure.
void showPictureUntilItWaits(const std::string& name) {
  ScriptedHost script;
  startMachine(script);
  try {
    showPicture(name);
    FAIL() << "the viewer did not wait for a key";
  } catch (const ScriptExhausted&) {
  }
}

std::string startXServer() {
  std::string problem = xserver::start();
  // Set only once the server runs, and before a window is opened. Programs started later inherit
  // it.
  if (problem.empty()) setenv("SDL_VIDEODRIVER", "x11", 1);
  return problem;
}

void WindowTest::SetUp() {
  // The skip returns from SetUp at once, so no window is opened and the test body does not run.
  if (const std::string problem = startXServer(); !problem.empty()) GTEST_SKIP() << problem;
  openWindow({});
}

void WindowTest::openWindow(const HostOptions& options) {
  // The old window has to go first: waitForWindow searches by title and could otherwise find it
  // instead of the new one.
  host.reset();
  std::string error;
  host = openWindowHost(options, error);
  ASSERT_TRUE(host) << error;
  // Kept so that expectWindowShows compares with the same scaling the host was given.
  scaling = options.scaling;
  window = waitForWindow();
  ASSERT_NE(window, 0u) << "the window did not appear";
}

void WindowTest::serve() { host->pollInput(keys, 5); }

bool resizeAndWait(unsigned long window, int width, int height,
                   const std::function<void()>& serve) {
  xserver::resizeWindow(window, width, height);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  xserver::Picture p;
  // The request alone proves nothing, so the size is read back from the window's picture until
  // both sides agree or time runs out.
  do {
    serve();
    p = xserver::windowPicture(window);
  } while ((p.width != width || p.height != height) && std::chrono::steady_clock::now() < deadline);
  return p.width == width && p.height == height;
}

void WindowTest::resizeTo(int width, int height) {
  // A failed assertion leaves only this function; the calling test carries on unless it checks for
  // fatal failures itself.
  ASSERT_TRUE(resizeAndWait(window, width, height, [this] { serve(); }))
      << "the window did not take the size " << width << "x" << height;
}

void WindowTest::expectWindowShows(const Display& display) {
  EXPECT_EQ(waitUntilShown(
                window, display, [this] { serve(); }, scaling),
            "");
}
