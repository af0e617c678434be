// SPDX-License-Identifier: MIT
// The smallest picture the viewer shows: one black pixel in 2 colours. It stands in for the
// game's pictures, so that the tests of the game do not depend on their artwork.
#pragma once

#include <string>

#include "../../tools/bitmap_writer.h"
#include "support/game_dir.h"

inline std::string tinyPicture() {
  using namespace std::string_literals;
  return bitmap::fileBytes({.width = 1,
                            .height = 1,
                            .bitCount = 1,
                            .palette = "\0\0\0\0\xff\xff\xff\0"s,
                            .pixels = "\0\0\0\0"s});
}

// The shipped game files in the folder, with the tiny picture for each picture not shipped yet.
inline void copyGameFilesWithPictures(const GameDir& dir) {
  dir.copyGameFiles();
  for (const char* name : {"qvr.bmp", "bztrd.bmp", "end.bmp"})
    if (!dir.exists(name)) dir.write(name, tinyPicture());
}
