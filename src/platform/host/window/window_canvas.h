// SPDX-License-Identifier: MIT
// The window's picture: the frame drawn at its place by the processor, and handed to the window's
// own pixels or, with a graphics card, to a texture it presents.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/window/frame_scaler.h"
#include "platform/shared/frame_layout.h"
#include "platform/shared/vga_frame.h"

class WindowCanvas {
 public:
  // Draws into the window through the renderer, or into the window's own pixels when it is null.
  WindowCanvas(SDL_Window* window, SDL_Renderer* renderer, Scaling scaling);

  // Shows the frame, of which only `redrawn` may have changed since it was last shown; only
  // what did change is drawn and sent.
  void show(const Frame& frame, Region redrawn);
  // Draws the whole window again: black around the frame, or all black when frame is null.
  void showWhole(const Frame* frame);
  // The graphics card lost its textures: the next drawing makes them anew.
  void texturesLost() {
    texture_.reset();
    stripTexture_.reset();
  }
  // The line beneath the screen (code page 437; empty for none), drawn in the room the screen
  // leaves below it. Returns whether it shows there: false when there is no such room.
  bool setStrip(const std::string& line);

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };

  // The size of the window's drawing area, in output pixels.
  bool outputSize(int& width, int& height) const;
  // Places frames of this size in the window; false when the window cannot be drawn in.
  bool place(FrameSize size);
  // Draws the output pixels of the region of the frame (see FrameScaler::outputRegion).
  void paint(const Frame& frame, Region region);
  void paintSurface(SDL_Surface* surface, const Frame& frame, Region region);
  void paintTexture(const Frame& frame, Region region);
  // Sends the output region to the screen (the whole window: all of it).
  void send(Region output, bool whole);
  // Draws the strip where placeStrip puts it now, in place of the one drawn before.
  void paintStrip();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Scaling scaling_;
  FrameScaler scaler_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;  // the placed picture, with a renderer
  Frame onScreen_;                                        // the frame the window shows
  bool stale_ = true;  // the window shows something else (nothing yet, or it was resized)
  std::vector<std::uint32_t> staging_;  // for windows whose pixels are not 0x00RRGGBB
  std::string strip_;                   // the line beneath the screen
  StripPlace stripPlace_;               // where it is drawn; scale 0: nowhere
  std::unique_ptr<SDL_Texture, TextureDeleter> stripTexture_;  // with a renderer
};
