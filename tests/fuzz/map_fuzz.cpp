// SPDX-License-Identifier: MIT
// Fuzzer: any bytes as the map file "test.bzm", read into the map and drawn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "explore/draw_map.h"
#include "explore/map_file.h"
#include "fuzz_support.h"
#include "platform/pc/machine.h"
#include "record/run.h"

// The bytes go to disk first because loadMap takes no argument and has to find them in the scratch
// folder; the rows it leaves in mapRows are then checked before drawMap uses them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enterEmptyFolder();
  writeFile("test.bzm", std::string_view(reinterpret_cast<const char*>(data), size));
  // With no keys to give, a wait for input ends the run through KeysRanOut instead of hanging.
  FuzzHost host({});
  Run::start(host);
  pc().display.setMode(DisplayMode::Vga12);
  // A map refused with a PcError or RunEnd skips the remaining checks and counts as a normal end.
  runToItsEnd([] {
    loadMap();
    for (const std::string& row : mapRows().rows) {
      check(row.find('\0') == std::string::npos, "NUL bytes are dropped from the map");
      check(row.find('\x1a') == std::string::npos, "the end-of-file byte ends the map's data");
    }
    drawMap();
    const Display& d = pc().display;
    // Rows and columns count from 1, so the size itself is still a valid position.
    check(d.cursorRow() >= 1 && d.cursorRow() <= d.rows() && d.cursorCol() >= 1 &&
              d.cursorCol() <= d.cols(),
          "the cursor stays on the screen");
  });
  return 0;
}
