// SPDX-License-Identifier: MIT
// Fuzzer: a fuzzed map walked with fuzzed keys, games after games, fights and saves included.
// Input: 4 bytes (little-endian) whose low 24 bits are the random generator's state and whose
// bit 24 turns Überman mode on, 2 bytes (little-endian) counting the key bytes, the key bytes
// (as pcKeys reads them), then the map file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/random.h"
#include "explore/new_game.h"
#include "explore/walk_loop.h"
#include "fuzz_support.h"
#include "platform/pc/machine.h"
#include "record/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint32_t state =
      data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  const std::size_t keyCount = std::min<std::size_t>(data[4] | data[5] << 8, size - 6);
  enterEmptyFolder();
  writeFile("test.bzm", bytes.substr(6 + keyCount));
  FuzzHost host(pcKeys(bytes.substr(6, keyCount)));
  Run::start(host);
  pc().display.setMode(DisplayMode::Vga12);
  gameState().ubermanMode = (state >> 24 & 1) != 0;
  setRandomState(state & 0xFFFFFF);
  runToItsEnd([] {
    // A death leads to a new game, as the main menu would.
    while (runNewGame() == GameEnd::died) {
    }
  });
  const std::string save = readFile("save.bzs");
  check(save.empty() || std::count(save.begin(), save.end(), '\n') == 10, "a save has ten lines");
  return 0;
}
