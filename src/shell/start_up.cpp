// SPDX-License-Identifier: MIT
// The start-up sequence: seeding, the title line, the pause, the loading bar, the splash pictures.
#include "console/console.h"
#include "console/random.h"
#include "picture/show_picture.h"
#include "platform/pc/machine.h"
#include "shell/shell.h"

namespace {
// The pause after the title is the game's own count: the time a PC takes to count this far.
constexpr std::int32_t kTitlePauseCount = 4000000;
}  // namespace

void busyDelay(std::int32_t count) {
  // A pure counting loop: the pause is the time the counting takes. The counter is volatile
  // so that the optimiser keeps every step.
  volatile std::int32_t counter = 0;
  while (counter < count) counter = counter + 1;
}

void runStartUp() {
  seedRandomFromClock();
  clearScreen();
  writeLine("Brax Zapov Tardivent:");
  // On the PC the title is on the screen once written and stands alone there while the pause
  // counts. The count takes no key, at which the screen would be shown, so it is shown first.
  pc().presentNow();
  busyDelay(kTitlePauseCount);
  writeLine("Loading: [          ]");
  for (int column = 11; column <= 20; ++column) {
    moveCursor(2, column);
    writeLine(".");
  }
  showPicture("qvr.bmp");
  showPicture("bztrd.bmp");
}
