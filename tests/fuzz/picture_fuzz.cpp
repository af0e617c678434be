// SPDX-License-Identifier: MIT
// Fuzzer: any bytes as a picture file, shown from each display mode, every frame composed and
// written for a terminal as the terminal host does, the first show on a terminal being resized.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "picture/show_picture.h"
#include "platform/pc/machine.h"
#include "record/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enterEmptyFolder();
  const std::string_view picture(reinterpret_cast<const char*>(data), size);
  constexpr DisplayMode kModes[] = {DisplayMode::Text, DisplayMode::Vga11, DisplayMode::Vga12,
                                    DisplayMode::Vga13};
  constexpr ColourDepth kDepths[] = {ColourDepth::direct, ColourDepth::indexed256,
                                     ColourDepth::basic16, ColourDepth::direct};
  for (int i = 0; i < 4; ++i) {
    // The viewer may write to the file it opens, so each show gets the bytes afresh.
    writeFile("picture.bmp", picture);
    FuzzHost host(pcKeys(" "));
    host.composeFrames(kDepths[i], i == 0);
    Run::start(host);
    pc().display.setMode(kModes[i]);
    bool shown = false;
    runToItsEnd([&] {
      showPicture("picture.bmp");
      shown = true;
    });
    check(!shown || pc().display.mode() == DisplayMode::Vga12,
          "a picture leaves the display in mode 12h");
    pc().presentNow();  // the last frame, as the end of a run shows it
  }
  return 0;
}
