// SPDX-License-Identifier: MIT
// Drawing the frame into the window, sending only what changed.
#include "platform/host/window/window_canvas.h"

// Keeps a copy of the last frame shown and compares each new one with it, so that show paints and
// sends just the difference. Before painting, place works out where the picture goes and provides
// the texture; paint then scales pixels into the texture or the window's surface, and send puts
// them on the screen. A stale window, a new frame size or a moved picture leads to showWhole,
// which repaints everything. A null renderer selects the surface path in each step.
WindowCanvas::WindowCanvas(SDL_Window* window, SDL_Renderer* renderer, Scaling scaling)
    : window_(window), renderer_(renderer), scaling_(scaling) {}

bool WindowCanvas::outputSize(int& width, int& height) const {
  if (renderer_) return SDL_GetRendererOutputSize(renderer_, &width, &height) == 0;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  width = surface->w;
  height = surface->h;
  return true;
}

bool WindowCanvas::place(FrameSize size) {
  int width = 0;
  int height = 0;
  if (!outputSize(width, height)) return false;
  const Placement p = placeFrame(size, width, height, scaling_);
  // Compared before the scaler takes the new placement, which would hide the change. A texture
  // made for another size or place is dropped here and made again below.
  if (!(p == scaler_.placement() && size == scaler_.frameSize())) texture_.reset();
  scaler_.place(size, p);
  if (!renderer_ || texture_) return true;
  // The texture holds the placed picture at its size, so the card shows it pixel for pixel.
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   p.width, p.height));
  return texture_ != nullptr;
}

void WindowCanvas::show(const Frame& frame, Region redrawn) {
  if (stale_ || onScreen_.width != frame.width || onScreen_.height != frame.height)
    return showWhole(&frame);
  const Region changed = changedRegion(onScreen_, frame, redrawn);
  if (changed.empty()) return;
  // Kept because place overwrites the scaler's placement.
  const Placement before = scaler_.placement();
  if (!place({frame.width, frame.height})) return;
  // A window resized before its event came holds nothing of the old picture where it goes now.
  if (!(scaler_.placement() == before)) return showWhole(&frame);
  paint(frame, changed);
  send(scaler_.outputRegion(changed), false);
  // The rest of the copy already equals the frame, so the changed part is enough to bring it up to
  // date.
  copyRegion(frame, onScreen_, changed);
}

void WindowCanvas::showWhole(const Frame* frame) {
  // Set before send, which leaves the texture out while this is true: a null frame thus gives a
  // black window even if an old texture remains.
  stale_ = frame == nullptr;
  if (!frame) {
    onScreen_ = {};
    if (renderer_) {
      send({}, true);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      send({}, true);
    }
    return;
  }
  if (!place({frame->width, frame->height})) {
    // The window's contents are now unknown, so the next show draws the whole of it instead of a
    // difference.
    stale_ = true;
    return;
  }
  // Clears what an earlier placement left around the picture. With a renderer, send does the
  // clearing.
  if (SDL_Surface* surface = renderer_ ? nullptr : SDL_GetWindowSurface(window_))
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  paint(*frame, {0, 0, frame->width, frame->height});
  send({}, true);
  onScreen_ = *frame;
}

void WindowCanvas::paint(const Frame& frame, Region region) {
  if (renderer_) return paintTexture(frame, region);
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) paintSurface(surface, frame, region);
}

void WindowCanvas::paintSurface(SDL_Surface* surface, const Frame& frame, Region region) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // Both formats keep red, green and blue where the frame's pixels have them, so the scaler can
  // write straight into the surface.
  if (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
      surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    scaler_.draw(frame, region, static_cast<std::uint32_t*>(surface->pixels), surface->pitch, 0, 0);
  } else {
    const Region o = scaler_.outputRegion(region);
    // The staging buffer holds just the output region, so its pitch comes from the region's width:
    // 40 pixels make 160 bytes. The region's corner is passed to the scaler as the buffer's
    // origin.
    staging_.resize(static_cast<std::size_t>(o.width) * static_cast<std::size_t>(o.height));
    const int pitch = o.width * static_cast<int>(sizeof staging_[0]);
    scaler_.draw(frame, region, staging_.data(), pitch, o.x, o.y);
    auto* out = static_cast<unsigned char*>(surface->pixels) + o.y * surface->pitch +
                o.x * surface->format->BytesPerPixel;
    SDL_ConvertPixels(o.width, o.height, SDL_PIXELFORMAT_RGB888, staging_.data(), pitch,
                      surface->format->format, out, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowCanvas::paintTexture(const Frame& frame, Region region) {
  const Region o = scaler_.outputRegion(region);
  const Placement& p = scaler_.placement();
  if (o.empty() || !texture_) return;
  // Every pixel of the locked rectangle is written: a lock need not hold the texture's old
  // pixels.
  const SDL_Rect rect{o.x - p.x, o.y - p.y, o.width, o.height};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), &rect, &pixels, &pitch) != 0) return;
  scaler_.draw(frame, region, static_cast<std::uint32_t*>(pixels), pitch, o.x, o.y);
  SDL_UnlockTexture(texture_.get());
}

void WindowCanvas::send(Region output, bool whole) {
  if (renderer_) {
    // The card draws the whole window each time; only the texture's changed part was sent.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // SDL does not promise that the back buffer keeps its contents after a present, so the black
    // border and the full texture are drawn again even for a small change.
    SDL_RenderClear(renderer_);
    if (texture_ && !stale_) {
      const Placement& p = scaler_.placement();
      const SDL_Rect target{p.x, p.y, p.width, p.height};
      SDL_RenderCopy(renderer_, texture_.get(), nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
    return;
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const SDL_Rect rect{output.x, output.y, output.width, output.height};
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}
