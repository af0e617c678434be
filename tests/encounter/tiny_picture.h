// The smallest picture the viewer shows: one black pixel in 2 colours. It stands in for the
// game's pictures, so that the tests of the game do not depend on their artwork.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/game_dir.h"

inline std::string tinyPicture() {
  std::string bytes = "BM";
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(66, 4);  // file size
  put(0, 4);
  put(62, 4);  // offset of the pixels
  put(40, 4);  // information header: 1x1, 1 plane, 1 bit, no compression
  put(1, 4);
  put(1, 4);
  put(1, 2);
  put(1, 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  put(0x000000, 4);  // palette: black, white
  put(0xFFFFFF, 4);
  put(0, 4);  // the one row, padded to 4 bytes
  return bytes;
}

// The shipped game files in the folder, with the tiny picture for each picture not shipped yet.
inline void copyGameFilesWithPictures(const GameDir& dir) {
  dir.copyGameFiles();
  for (const char* name : {"qvr.bmp", "bztrd.bmp", "end.bmp"})
    if (!dir.exists(name)) dir.write(name, tinyPicture());
}
