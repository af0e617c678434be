// SPDX-License-Identifier: MIT
// Writing the emulated screen to a PNG file that replaces nothing.
#include "platform/host/window/screenshot.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files/files.h"
#include "platform/pc/machine.h"

namespace {

// Exclusive bound: the search ends at 999999, whose name "bztrd999999.png" still fits the 32 bytes
// of shotName.
constexpr int kMostShots = 1000000;

std::string shotName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "bztrd%03d.png", n);
  return name;
}

}  // namespace

std::string saveScreenshot(const Frame& frame, std::string& error) {
  // Creating the file exclusively claims the name even if another run saves at the same moment.
  int fd = -1;
  std::string name;
  for (int n = 1; fd < 0 && n < kMostShots; ++n) {
    name = writePath(pc().folders, shotName(n));
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a taken name moves the search on. Another error, such as a folder that cannot be
    // written, would come back for each number, so it ends the search at once.
    if (fd < 0 && errno != EEXIST) {
      error = "cannot save a screenshot: " + name + ": " + std::strerror(errno);
      return {};
    }
  }
  if (fd < 0) {
    error = "cannot save a screenshot: every name is taken";
    return {};
  }
  std::FILE* file = fdopen(fd, "wb");
  // Until fdopen succeeds the descriptor is still ours to close. The reason is read from errno
  // first, since close and unlink may change it, and the empty file is removed so that it does not
  // use up its number.
  if (!file) {
    error = "cannot save a screenshot: " + name + ": " + std::strerror(errno);
    close(fd);
    unlink(name.c_str());
    return {};
  }

  std::vector<png_byte> rgb;
  rgb.reserve(frame.pixels.size() * 3);
  // Each cast keeps the low 8 bits: 0x00AA5500 gives the bytes AA, 55, 00.
  for (const std::uint32_t p : frame.pixels) {
    rgb.push_back(static_cast<png_byte>(p >> 16));
    rgb.push_back(static_cast<png_byte>(p >> 8));
    rgb.push_back(static_cast<png_byte>(p));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 means rows packed without gaps, as rgb was filled.
  const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  // Closed even after a failed write, to release the descriptor. The last buffered bytes are
  // written here, so a full disk may show up only now.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot save a screenshot: " + name + ": " +
            (written ? std::strerror(errno) : image.message);
    png_image_free(&image);
    unlink(name.c_str());
    return {};
  }
  return name;
}

void takeScreenshot(const Frame& frame) {
  std::string error;
  const std::string name = saveScreenshot(frame, error);
  if (name.empty())
    std::fprintf(stderr, "bztrd: %s\n", error.c_str());
  else
    std::fprintf(stderr, "bztrd: screenshot saved as %s\n", name.c_str());
}
