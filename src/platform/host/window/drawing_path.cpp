// SPDX-License-Identifier: MIT
// Choosing the window's drawing path by the graphics card the user may open.
#include "platform/host/window/drawing_path.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

bool haveGpu(const char* driFolder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(driFolder), closedir);
  if (!folder) return false;
  // Render nodes (renderD128 ...) are what an unprivileged program draws through; the card
  // nodes beside them need the display's master rights.
  while (const dirent* entry = readdir(folder.get())) {
    if (std::string_view(entry->d_name).substr(0, 7) != "renderD") continue;
    const std::string path = std::string(driFolder) + "/" + entry->d_name;
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    close(fd);
    return true;
  }
  return false;
}

DrawingPath resolvedPath(DrawingPath asked, bool gpuThere) {
  if (asked != DrawingPath::Auto) return asked;
  return gpuThere ? DrawingPath::Gpu : DrawingPath::Software;
}

void requestPath(DrawingPath path) {
  if (path != DrawingPath::Software) return;
  // The software renderer alone is not enough: SDL would still show the window's surface
  // through an OpenGL texture unless its framebuffer acceleration is off too.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}
