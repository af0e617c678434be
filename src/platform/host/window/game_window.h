// SPDX-License-Identifier: MIT
// SDL and the game's window: started in order, on a desktop the player can see, with the
// drawing path chosen before anything is loaded for it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/host/window/drawing_path.h"

class GameWindow {
 public:
  GameWindow() = default;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // Starts SDL's video and opens the game's window, still hidden, as large as the desktop has
  // room for in whole multiples of a 640x480 monitor, drawing by the path asked for. Returns
  // false with a one-line reason in error when there is no desktop to show it on or SDL fails.
  bool open(DrawingPath asked, std::string& error);
  // Shows the window, once it draws.
  void show();
  // Switches between a window and the whole screen.
  void toggleFullScreen();
  // The window's title: the game's name, and after it this line (UTF-8) unless it is empty.
  void setTitleLine(const std::string& line);

  SDL_Window* window() const { return window_.get(); }
  // The accelerated renderer; null when the window's own pixels are drawn.
  SDL_Renderer* renderer() const { return renderer_.get(); }

 private:
  bool startVideo(std::string& error);
  bool chooseRenderer(DrawingPath path, std::string& error);

  struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  // Declared in the order of set-up; destroyed in reverse, SDL itself last (~GameWindow).
  bool videoStarted_ = false;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
};
