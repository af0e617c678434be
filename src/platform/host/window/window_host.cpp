// SPDX-License-Identifier: MIT
// The window host: shows the emulated display scaled in an SDL window and feeds it the keyboard.
#include "platform/host/window/window_host.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/blink_phase.h"
#include "platform/frame_layout.h"
#include "platform/host/window/beep_tone.h"
#include "platform/host/window/frame_scaler.h"
#include "platform/host/window/key_map.h"
#include "platform/host/window/screenshot.h"
#include "platform/host/window/window_icon.h"
#include "platform/host/window/x11_connection.h"
#include "platform/pc_error.h"
#include "platform/vga_frame.h"

namespace {

constexpr const char* kTitle = "Brax Zapov Tardivent";
constexpr FrameSize kMonitor{640, 480};

// SDL itself: started first and shut down last.
struct SdlVideo {
  bool started = false;
  ~SdlVideo() {
    if (started) SDL_Quit();
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Whether a renderer draws with the processor only (a software OpenGL such as llvmpipe, as on
// a virtual X server): drawing the window's own pixels is then far cheaper.
bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED))
    return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software", "swrast"})
    if (std::strstr(name, soft)) return true;
  return false;
}

class WindowHost final : public Host {
 public:
  bool open(std::string& error);

  void present(const Display& display) override;
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard& keyboard, int ms) override;
  void beep() override { beeper_.beep(); }
  TimeOfDay localTime() override { return systemLocalTime(); }

 private:
  using Clock = std::chrono::steady_clock;

  void waitForEvents(Keyboard& keyboard, Clock::time_point deadline, bool untilKey);
  bool waitForEvent(SDL_Event& event, int ms);
  void handle(const SDL_Event& event, Keyboard& keyboard);
  void handleKeyDown(const SDL_KeyboardEvent& press, Keyboard& keyboard);
  void settlePress(Keyboard& keyboard);
  std::chrono::milliseconds sincePowerOn() const;
  void render();
  void reblink();
  // Shows the frame, of which only `redrawn` may have changed since it was last shown.
  void show(Region redrawn);
  void showWhole();
  void showChanged(Region redrawn);
  void paintSurface(SDL_Surface* surface, Region region, const Placement& p);
  void toggleFullscreen();
  void takeScreenshot() const;

  // Declared in the order of set-up; destroyed in reverse.
  SdlVideo sdl_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;  // null: the window's own pixels
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  Beeper beeper_;

  Display shown_;  // the display as last presented
  bool presented_ = false;
  bool blinking_ = false;
  BlinkPhase phase_{};
  Frame frame_;     // the VGA picture of shown_
  Frame onScreen_;  // the frame the window's own pixels show
  bool windowStale_ = true;
  std::vector<std::uint32_t> staging_;  // for windows whose pixels are not 0x00RRGGBB
  // A press whose key the text it may type decides (a keypad digit, Alt with a key): its key,
  // and the press.
  struct WaitingPress {
    std::optional<Key> key;
    SDL_Keycode sym;
    Uint16 mod;
  };
  std::optional<WaitingPress> waitingPress_;
  int xFd_ = -1;          // the X server connection, when on X11
  bool mustPump_ = true;  // Xlib may hold events read while drawing
  Clock::time_point powerOn_ = Clock::now();
};

bool WindowHost::open(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Without a desktop SDL falls back to drivers that draw nowhere: the player would see nothing
  // and the game would wait for keys that never come. Those drivers only when asked for by name.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string noDesktop = "cannot open a window: no desktop to show it on";
  const char* display = std::getenv("DISPLAY");
  if (asked == nullptr && display == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    error = noDesktop + " (DISPLAY is not set)";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdl_.started = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    error = noDesktop +
            (display ? std::string(" (cannot reach DISPLAY ") + display + ")" : std::string());
    return false;
  }

  // The largest whole multiple of the 640x480 monitor picture that the desktop has room for.
  int k = 1;
  SDL_Rect desk{};
  if (SDL_GetDisplayUsableBounds(0, &desk) == 0)
    k = std::max(1, std::min(desk.w / kMonitor.width, desk.h / kMonitor.height));
  window_.reset(SDL_CreateWindow(
      kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, k * kMonitor.width,
      k * kMonitor.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), 320, 240);
  setWindowIcon(window_.get());

  // The graphics card scales and presents in step with the display's refresh; without one,
  // the window's own pixels are drawn and only what changed is sent.
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (renderer_ && drawsInSoftware(renderer_.get())) renderer_.reset();
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_.get())) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
  }
  // The mouse plays no part; ignoring it keeps an idle game asleep.
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                            SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  xFd_ = xConnectionFd(window_.get());
  // Shown only now: making the renderer may have replaced the window with another.
  SDL_ShowWindow(window_.get());
  showWhole();
  return true;
}

std::chrono::milliseconds WindowHost::sincePowerOn() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - powerOn_);
}

void WindowHost::present(const Display& display) {
  shown_ = display;
  presented_ = true;
  blinking_ = hasBlinking(shown_);
  render();
}

void WindowHost::render() {
  phase_ = blinking_ ? blinkPhaseAt(sincePowerOn()) : BlinkPhase{};
  renderFrame(shown_, phase_, frame_);
  show({0, 0, frame_.width, frame_.height});
}

// The next moment of the blinking: only the blinking cells are drawn again.
void WindowHost::reblink() {
  phase_ = blinkPhaseAt(sincePowerOn());
  show(renderBlinking(shown_, phase_, frame_));
}

void WindowHost::show(Region redrawn) {
  if (renderer_) {
    int w = 0;
    int h = 0;
    if (texture_) SDL_QueryTexture(texture_.get(), nullptr, nullptr, &w, &h);
    if (!texture_ || w != frame_.width || h != frame_.height) {
      texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height));
      if (texture_) SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    }
    if (texture_)
      SDL_UpdateTexture(texture_.get(), nullptr, frame_.pixels.data(),
                        frame_.width * static_cast<int>(sizeof frame_.pixels[0]));
    showWhole();
  } else {
    showChanged(redrawn);
  }
}

void WindowHost::showWhole() {
  if (renderer_) {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int w = 0;
    int h = 0;
    if (presented_ && texture_ && SDL_GetRendererOutputSize(r, &w, &h) == 0) {
      const Placement p = placeFrame({frame_.width, frame_.height}, w, h);
      const SDL_Rect target{p.x, p.y, p.width, p.height};
      SDL_RenderCopy(r, texture_.get(), nullptr, &target);
    }
    SDL_RenderPresent(r);
    mustPump_ = true;
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (presented_) {
    paintSurface(surface, {0, 0, frame_.width, frame_.height},
                 placeFrame({frame_.width, frame_.height}, surface->w, surface->h));
    onScreen_ = frame_;
  }
  SDL_UpdateWindowSurface(window_.get());
  mustPump_ = true;
  windowStale_ = !presented_;
}

void WindowHost::showChanged(Region redrawn) {
  if (windowStale_ || onScreen_.width != frame_.width || onScreen_.height != frame_.height) {
    showWhole();
    return;
  }
  const Region changed = changedRegion(onScreen_, frame_, redrawn);
  if (changed.empty()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) return;
  const FrameSize size{frame_.width, frame_.height};
  const Placement p = placeFrame(size, surface->w, surface->h);
  paintSurface(surface, changed, p);
  const Region o = outputRegion(changed, size, p);
  const SDL_Rect rect{o.x, o.y, o.width, o.height};
  SDL_UpdateWindowSurfaceRects(window_.get(), &rect, 1);
  mustPump_ = true;
  copyRegion(frame_, onScreen_, changed);
}

void WindowHost::paintSurface(SDL_Surface* surface, Region region, const Placement& p) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
      surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    scaleRegion(frame_, region, p, static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
  } else {
    staging_.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    const int pitch = surface->w * static_cast<int>(sizeof staging_[0]);
    scaleRegion(frame_, region, p, staging_.data(), pitch);
    const Region o = outputRegion(region, {frame_.width, frame_.height}, p);
    auto* out = static_cast<unsigned char*>(surface->pixels) + o.y * surface->pitch +
                o.x * surface->format->BytesPerPixel;
    SDL_ConvertPixels(o.width, o.height, SDL_PIXELFORMAT_RGB888,
                      staging_.data() + o.y * surface->w + o.x, pitch, surface->format->format, out,
                      surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowHost::pollInput(Keyboard& keyboard, int timeoutMs) {
  waitForEvents(keyboard, Clock::now() + std::chrono::milliseconds(timeoutMs), true);
}

void WindowHost::pause(Keyboard& keyboard, int ms) {
  waitForEvents(keyboard, Clock::now() + std::chrono::milliseconds(ms), false);
}

void WindowHost::waitForEvents(Keyboard& keyboard, Clock::time_point deadline, bool untilKey) {
  const std::size_t keysBefore = keyboard.size();
  for (;;) {
    // Each round asks SDL for events once: it blocks until one comes or the time is up (or
    // the blinking must change), then takes whatever else has queued up meanwhile.
    auto wait = std::chrono::round<std::chrono::milliseconds>(deadline - Clock::now());
    if (blinking_) {
      const auto t = sincePowerOn();
      wait = std::min(wait, std::max(std::chrono::milliseconds(1), nextBlinkChange(t) - t));
    }
    SDL_Event event;
    bool got = wait.count() > 0 ? waitForEvent(event, static_cast<int>(wait.count()))
                                : SDL_PollEvent(&event);
    while (got) {
      handle(event, keyboard);
      got = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    }
    settlePress(keyboard);
    if (blinking_ && blinkPhaseAt(sincePowerOn()) != phase_) reblink();
    beeper_.tidy();
    if (untilKey && keyboard.size() != keysBefore) return;
    if (deadline - Clock::now() < std::chrono::milliseconds(1)) return;
  }
}

bool WindowHost::waitForEvent(SDL_Event& event, int ms) {
  if (xFd_ < 0 || mustPump_ || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    mustPump_ = false;
    return SDL_WaitEventTimeout(&event, ms);
  }
  // Everything SDL had is handled and Xlib's queue is empty: only the X server can bring more.
  // A signal ends the wait too (SDL turns Ctrl+C in the terminal into a close).
  pollfd x{xFd_, POLLIN, 0};
  if (poll(&x, 1, ms) == 0) return false;
  return SDL_PollEvent(&event);
}

void WindowHost::handle(const SDL_Event& event, Keyboard& keyboard) {
  if (event.type == SDL_TEXTINPUT) {
    // The text the waiting press typed: a keypad digit with Num Lock on, or AltGr's character,
    // is the key; Alt's own character is not, and the press counts instead.
    if (waitingPress_ &&
        !textReplacesPress(waitingPress_->sym, waitingPress_->mod, event.text.text))
      return settlePress(keyboard);
    waitingPress_.reset();
  } else {
    settlePress(keyboard);
  }
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window ends the run as the farewell screen does.
      endRun(0);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) endRun(0);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        windowStale_ = true;
        showWhole();
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      texture_.reset();
      if (presented_) render();
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key, keyboard);
      break;
    case SDL_TEXTINPUT:
      for (Key& key : keysForText(event.text.text)) keyboard.push(std::move(key));
      break;
    default:
      break;
  }
}

void WindowHost::handleKeyDown(const SDL_KeyboardEvent& press, Keyboard& keyboard) {
  const SDL_Keycode sym = press.keysym.sym;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (press.keysym.mod & KMOD_ALT)) {
    if (!press.repeat) toggleFullscreen();
    return;
  }
  // F12 alone takes the screenshot; with Shift, Ctrl or Alt it is the PC's key.
  if (sym == SDLK_F12 && !(press.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT))) {
    if (!press.repeat) takeScreenshot();
    return;
  }
  auto key = keyForPress(sym, press.keysym.mod);
  if (waitsForText(sym, press.keysym.mod))
    waitingPress_ = WaitingPress{std::move(key), sym,
                                 press.keysym.mod};  // the typed text that may follow decides
  else if (key)
    keyboard.push(std::move(*key));
}

// A waiting press that typed nothing (a keypad digit with Num Lock off, Alt with a key where
// the system types nothing for it) gives its key. The text a press types follows its press at
// once, so the next other event or the end of a batch settles it.
void WindowHost::settlePress(Keyboard& keyboard) {
  if (waitingPress_ && waitingPress_->key) keyboard.push(std::move(*waitingPress_->key));
  waitingPress_.reset();
}

void WindowHost::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  windowStale_ = true;
  showWhole();
}

void WindowHost::takeScreenshot() const {
  if (!presented_) return;
  std::string error;
  const std::string name = saveScreenshot(frame_, error);
  if (name.empty())
    std::fprintf(stderr, "bztrd: %s\n", error.c_str());
  else
    std::fprintf(stderr, "bztrd: screenshot saved as %s\n", name.c_str());
}

}  // namespace

std::unique_ptr<Host> openWindowHost(std::string& error) {
  auto host = std::make_unique<WindowHost>();
  if (!host->open(error)) return nullptr;
  return host;
}
