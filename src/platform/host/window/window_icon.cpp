// SPDX-License-Identifier: MIT
// Setting the window's icon from the PNG the build drew from the icon's design (dist/bztrd.svg).
#include "platform/host/window/window_icon.h"

#include <png.h>

#include <cstddef>
#include <vector>

// The icon's PNG, made at build time (cmake/embed_file.cmake); its size is 0 when the build had
// no means of drawing it.
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

void setWindowIcon(SDL_Window* window) {
  if (kWindowIconPngSize == 0) return;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kWindowIconPng, kWindowIconPngSize)) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return;
  }
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  // The bytes are red, green, blue and alpha in that order, whatever the machine's byte order.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                         4 * width, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
