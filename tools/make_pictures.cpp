// SPDX-License-Identifier: MIT
// Draws the game's own pictures into a folder: make_pictures <folder>, normally data/.
#include <cstdio>
#include <string>

#include "pictures.h"

namespace {

// Draws each picture into memory as a whole string of file bytes, then writes it under the given
// folder, stopping at the first file that fails.
bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The close comes first in the test so that it runs even after a short write; its result also
  // catches bytes that fail only when flushed.
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const struct {
    const char* name;
    std::string (*draw)();
  } pictures[] = {
      {"qvr.bmp", studioPicture}, {"bztrd.bmp", titlePicture}, {"end.bmp", closingPicture}};
  for (const auto& p : pictures) {
    if (!writeFile(folder + p.name, p.draw())) {
      std::fprintf(stderr, "make_pictures: cannot write %s%s\n", folder.c_str(), p.name);
      return 1;
    }
    std::printf("%s%s\n", folder.c_str(), p.name);
  }
  return 0;
}
