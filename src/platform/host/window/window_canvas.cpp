// SPDX-License-Identifier: MIT
// Drawing the frame into the window, sending only what changed.
#include "platform/host/window/window_canvas.h"

#include "platform/pc/vga_font.h"

namespace {
// The strip's characters, in the light grey of the screen's text, on black.
constexpr std::uint32_t kStripInk = 0xAAAAAA;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
}  // namespace

// A null renderer selects the window's own surface in every method below.
WindowCanvas::WindowCanvas(SDL_Window* window, SDL_Renderer* renderer, Scaling scaling)
    : window_(window), renderer_(renderer), scaling_(scaling) {}

// The size is in real pixels, which on a high-DPI desktop can be more than the window's size in
// screen units. False leaves no size to rely on.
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
  // Compared before scaler_.place overwrites the old placement. The texture is exactly as large as
  // the placed picture, so a new placement or frame size needs a new one, which starts without any
  // picture.
  if (!(p == scaler_.placement() && size == scaler_.frameSize())) texture_.reset();
  scaler_.place(size, p);
  if (!renderer_ || texture_) return true;
  // The texture holds the placed picture at its size, so the card shows it pixel for pixel.
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   p.width, p.height));
  return texture_ != nullptr;
}

// Compares the frame with onScreen_, the copy of what was last drawn, but only inside redrawn: a
// pixel that changed outside it is not noticed here.
void WindowCanvas::show(const Frame& frame, Region redrawn) {
  if (stale_ || onScreen_.width != frame.width || onScreen_.height != frame.height)
    return showWhole(&frame);
  const Region changed = changedRegion(onScreen_, frame, redrawn);
  if (changed.empty()) return;
  const Placement before = scaler_.placement();
  // Placing again on each change is what catches a resize. On failure onScreen_ keeps the old
  // pixels, so a later call covering this region still finds the difference.
  if (!place({frame.width, frame.height})) return;
  // A window resized before its event came holds nothing of the old picture where it goes now.
  if (!(scaler_.placement() == before)) return showWhole(&frame);
  paint(frame, changed);
  send(scaler_.outputRegion(changed), false);
  copyRegion(frame, onScreen_, changed);
}

// A null frame blanks the window and leaves it stale, which makes the next show draw everything,
// whatever region it is given.
void WindowCanvas::showWhole(const Frame* frame) {
  // Set before send and paintStrip, which both leave out the picture or the strip while it is
  // true.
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
    stale_ = true;
    return;
  }
  // Must come before paint, which it would otherwise wipe out. With a renderer, send clears the
  // window instead.
  if (SDL_Surface* surface = renderer_ ? nullptr : SDL_GetWindowSurface(window_))
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  paint(*frame, {0, 0, frame->width, frame->height});
  stripPlace_ = {};  // the window was filled black around the frame
  paintStrip();
  send({}, true);
  onScreen_ = *frame;
}

// Returns whether the strip has a place in the window. While the canvas is stale it has none, but
// the line is kept and the next whole drawing paints it.
bool WindowCanvas::setStrip(const std::string& line) {
  if (line != strip_) {
    strip_ = line;
    paintStrip();
    send({}, true);
  }
  return stripPlace_.scale > 0;
}

// Lays out and draws the strip but does not send it; callers follow with send. It needs the
// scaler's current placement, so showWhole places the frame first.
void WindowCanvas::paintStrip() {
  int width = 0;
  int height = 0;
  const StripPlace was = stripPlace_;
  stripPlace_ =
      stale_ || !outputSize(width, height)
          ? StripPlace{}
          : placeStrip(scaler_.placement(), width, height, static_cast<int>(strip_.size()));
  const StripPlace& at = stripPlace_;
  const int w = at.chars * kGlyphWidth * at.scale;
  const int h = kGlyphHeight * at.scale;
  // Starts as zeros, which is black, so only the lit dots are written below.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int i = 0; i < at.chars; ++i) {
    const std::uint8_t* rows = glyphRows(static_cast<std::uint8_t>(strip_[i]), kGlyphHeight);
    // Each glyph dot becomes a block of scale x scale pixels, the high bit being the leftmost dot.
    // At scale 2, columns 0 and 1 test 0x80, columns 14 and 15 test 0x01, and rows 0 and 1 both
    // read rows[0].
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < kGlyphWidth * at.scale; ++x)
        if (rows[y / at.scale] & (0x80 >> (x / at.scale)))
          pixels[static_cast<std::size_t>(y * w + i * kGlyphWidth * at.scale + x)] = kStripInk;
  }
  if (renderer_) {
    // No erasing is needed on this path: send redraws the window from black, and with no texture
    // it shows no strip.
    stripTexture_.reset();
    if (at.scale > 0)
      stripTexture_.reset(
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h));
    if (stripTexture_)
      SDL_UpdateTexture(stripTexture_.get(), nullptr, pixels.data(),
                        w * static_cast<int>(sizeof pixels[0]));
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // The surface keeps its pixels, so the old strip is blacked out before the new one is drawn;
  // otherwise the ends of a longer line would remain.
  if (was.scale > 0) {
    const SDL_Rect old{was.x, was.y, was.chars * kGlyphWidth * was.scale, kGlyphHeight * was.scale};
    SDL_FillRect(surface, &old, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  if (at.scale == 0 || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return;
  // The pitch is in bytes, and the surface's pixels may not be 4 bytes wide, hence the byte
  // pointer.
  auto* out = static_cast<unsigned char*>(surface->pixels) + at.y * surface->pitch +
              at.x * surface->format->BytesPerPixel;
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels.data(),
                    w * static_cast<int>(sizeof pixels[0]), surface->format->format, out,
                    surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowCanvas::paint(const Frame& frame, Region region) {
  if (renderer_) return paintTexture(frame, region);
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) paintSurface(surface, frame, region);
}

void WindowCanvas::paintSurface(SDL_Surface* surface, const Frame& frame, Region region) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // Both formats are 32 bits with red, green and blue where the frame has them, so the scaler can
  // write straight into the surface, whose first pixel is output pixel (0, 0).
  if (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
      surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    scaler_.draw(frame, region, static_cast<std::uint32_t*>(surface->pixels), surface->pitch, 0, 0);
  } else {
    // Other formats go through a buffer just the size of the output region. Its first pixel is
    // output pixel (o.x, o.y), which is why draw gets that origin; SDL then converts it into
    // place.
    const Region o = scaler_.outputRegion(region);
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
  // SDL points pixels at the first pixel of the locked rectangle, not of the texture, so draw
  // takes (o.x, o.y) as its origin. The rectangle itself is relative to the placement: with p.x at
  // 80, output column 100 is texture column 20.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), &rect, &pixels, &pitch) != 0) return;
  scaler_.draw(frame, region, static_cast<std::uint32_t*>(pixels), pitch, o.x, o.y);
  SDL_UnlockTexture(texture_.get());
}

// Puts on screen what was painted before. The output region counts only for the window's surface
// when whole is false.
void WindowCanvas::send(Region output, bool whole) {
  if (renderer_) {
    // The card draws the whole window each time; only the texture's changed part was sent.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ && !stale_) {
      const Placement& p = scaler_.placement();
      const SDL_Rect target{p.x, p.y, p.width, p.height};
      SDL_RenderCopy(renderer_, texture_.get(), nullptr, &target);
    }
    if (stripTexture_ && !stale_) {
      const StripPlace& at = stripPlace_;
      const SDL_Rect strip{at.x, at.y, at.chars * kGlyphWidth * at.scale, kGlyphHeight * at.scale};
      SDL_RenderCopy(renderer_, stripTexture_.get(), nullptr, &strip);
    }
    SDL_RenderPresent(renderer_);
    return;
  }
  // Needed when pixels outside the picture changed too, such as the black border or the strip.
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const SDL_Rect rect{output.x, output.y, output.width, output.height};
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}
