// SPDX-License-Identifier: MIT
// Setting up SDL and the game's window, and taking them down.
#include "platform/host/window/game_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/host/window/window_icon.h"

namespace {

constexpr const char* kTitle = "Brax Zapov Tardivent";
// The VGA monitor's picture, whose whole multiples size the window.
constexpr int kMonitorWidth = 640;
constexpr int kMonitorHeight = 480;
// Half the monitor's picture: smaller, 80-column text could not be read.
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 240;

// Whether a renderer draws with the processor only (a software OpenGL such as llvmpipe, as on
// a virtual X server): drawing the window's own pixels is then far cheaper.
bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED))
    return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER: the name of the OpenGL renderer
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software", "swrast"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

GameWindow::~GameWindow() {
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_Quit();
}

bool GameWindow::startVideo(std::string& error) {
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
  videoStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    error = noDesktop +
            (display ? std::string(" (cannot reach DISPLAY ") + display + ")" : std::string());
    return false;
  }
  return true;
}

bool GameWindow::open(DrawingPath asked, std::string& error) {
  const DrawingPath path = resolvedPath(asked, asked == DrawingPath::Auto && haveGpu());
  requestPath(path);
  if (!startVideo(error)) return false;

  // The largest whole multiple of the monitor's picture that the desktop has room for.
  int k = 1;
  SDL_Rect desk{};
  if (SDL_GetDisplayUsableBounds(0, &desk) == 0)
    k = std::max(1, std::min(desk.w / kMonitorWidth, desk.h / kMonitorHeight));
  window_.reset(SDL_CreateWindow(
      kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, k * kMonitorWidth, k * kMonitorHeight,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kSmallestWidth, kSmallestHeight);
  setWindowIcon(window_.get());
  if (!chooseRenderer(path == DrawingPath::Gpu ? asked : DrawingPath::Software, error))
    return false;

  // The mouse plays no part; ignoring it keeps an idle game asleep.
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                            SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  return true;
}

// The graphics card presents in step with the display's refresh; without one, the window's own
// pixels are drawn and only what changed is sent. Auto gives up a renderer that turns out to draw
// in software (a render node, but no card behind the X server); Gpu keeps it.
bool GameWindow::chooseRenderer(DrawingPath path, std::string& error) {
  if (path != DrawingPath::Software) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (renderer_ && path == DrawingPath::Auto && drawsInSoftware(renderer_.get()))
      renderer_.reset();
  }
  if (renderer_) return true;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window_.get())) return true;
  // A desktop whose windows have no pixels of their own to draw in (SDL's Wayland driver has
  // none) is drawn through a renderer after all, whatever it loads.
  error = std::string("cannot draw in the window: ") + SDL_GetError();
  // Any renderer but the software one, which would need those pixels too.
  for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer_; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") != 0)
      renderer_.reset(SDL_CreateRenderer(window_.get(), i, SDL_RENDERER_PRESENTVSYNC));
  }
  return renderer_ != nullptr;
}

// Shown only once drawing is set up: making the renderer may have replaced the window.
void GameWindow::show() { SDL_ShowWindow(window_.get()); }

void GameWindow::setTitleLine(const std::string& line) {
  const std::string title = line.empty() ? kTitle : std::string(kTitle) + " \u2014 " + line;
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

void GameWindow::toggleFullScreen() {
  const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
