// SPDX-License-Identifier: MIT
// Fuzzer: the line editor fed keys from a random start: any display mode, cursor, text colour
// and prompt. Input: the mode, row, column, flags (bit 0 wrap pending, bit 1 the question mark,
// bits 2 to 7 the prompt's length), colour, the prompt, then the keys as pcKeys reads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "fuzz_support.h"
#include "platform/pc/machine.h"
#include "record/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr DisplayMode kModes[] = {DisplayMode::Text, DisplayMode::Vga11, DisplayMode::Vga12,
                                    DisplayMode::Vga13};
  const std::size_t promptLength = std::min<std::size_t>(data[3] >> 2, size - 5);
  const std::string prompt(bytes.substr(5, promptLength));
  const bool askMark = (data[3] & 2) != 0;
  FuzzHost host(pcKeys(bytes.substr(5 + promptLength)));
  Run::start(host);
  Display& d = pc().display;
  d.setMode(kModes[data[0] % 4]);
  const bool wrapPending = (data[3] & 1) != 0;
  d.setCursor(1 + data[1] % d.rows(), wrapPending ? d.cols() : 1 + data[2] % d.cols());
  d.setWrapPending(wrapPending);
  d.setTextColour(data[4] % (d.info().maxTextColour + 1));
  runToItsEnd([&] {
    for (;;) {
      const std::string field = readLine(prompt, askMark);
      check(field.size() <= 255, "a field holds at most 255 characters");
      check(d.cursorRow() >= 1 && d.cursorRow() <= d.rows() && d.cursorCol() >= 1 &&
                d.cursorCol() <= d.cols(),
            "the cursor stays on the screen");
      check(!d.cursorShown(), "the cursor is hidden once the line is read");
    }
  });
  return 0;
}
